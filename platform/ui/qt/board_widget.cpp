#include "platform/ui/qt/board_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "platform/ui/qt/conversions.h"
#include "platform/ui/qt/keys.h"

namespace {

// Whole device pixels over the logical rectangle.
QRect ToDevice(const QRect& logical, qreal ratio) {
    return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio, logical.height() * ratio)
        .toAlignedRect();
}

}  // namespace

BoardWidget::BoardWidget(DesktopEvents& events, QWidget* parent) : QWidget(parent), events_(events) {
    // The program paints every pixel: nothing is erased before it, so the
    // first frame shown is the board.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

Size BoardWidget::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return {int32_t(std::ceil(width() * ratio)), int32_t(std::ceil(height() * ratio))};
}

int32_t BoardWidget::Dpi() const { return DpiForRatio(devicePixelRatioF()); }

void BoardWidget::FitSurface(bool tell) {
    const Size size = DeviceSize();
    if (size.cx == surface_.width && size.cy == surface_.height && Dpi() == surfaceDpi_) return;
    surface_ = Picture::MakeColor(size.cx, size.cy);
    surfaceDpi_ = Dpi();
    if (tell) events_.OnBoardResized();
}

QRect BoardWidget::Logical(const Rect& area) const {
    const qreal size = 1 / devicePixelRatioF();
    return QRectF(area.left * size, area.top * size, (area.right - area.left) * size, (area.bottom - area.top) * size)
        .toAlignedRect();
}

bool BoardWidget::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
        WatchScreen();
        FitSurface(true);  // another screen may have another density
    }
    return handled;
}

void BoardWidget::WatchScreen() {
    disconnect(screenWatch_);
    if (QScreen* shown = screen())
        screenWatch_ = connect(shown, &QScreen::geometryChanged, this, [this] { events_.OnBoardResized(); });
}

void BoardWidget::resizeEvent(QResizeEvent*) { FitSurface(true); }

// The program draws the region Qt asks for, then its pixels are shown as
// they are, without a copy: 0x00RRGGBB is RGB32.
void BoardWidget::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QRect whole(0, 0, surface_.width, surface_.height);
    for (const QRect& asked : event->region()) {
        const QRect device = ToDevice(asked, ratio) & whole;
        if (!device.isEmpty())
            events_.OnPaintBoard(surface_, {device.left(), device.top(), device.right() + 1, device.bottom() + 1});
    }
    QPainter painter(this);
    QRegion outside = event->region();
    if (surface_.IsWellFormed() && !whole.isEmpty()) {
        QImage image(reinterpret_cast<const uchar*>(surface_.pixels.data()), surface_.width, surface_.height,
                     qsizetype(surface_.width) * 4, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        for (const QRect& asked : event->region()) {
            const QRect device = ToDevice(asked, ratio) & image.rect();
            if (!device.isEmpty()) painter.drawImage(QPointF(device.x() / ratio, device.y() / ratio), image, device);
        }
        outside -= QRect(0, 0, int(std::ceil(surface_.width / ratio)), int(std::ceil(surface_.height / ratio)));
    }
    for (const QRect& black : outside) painter.fillRect(black, Qt::black);
    // The pixels keep 0 in their top byte, and Qt copies them straight into a
    // buffer with alpha (every window's on Wayland): under what was drawn
    // goes opaque black, which leaves the colours as they are.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    for (const QRect& asked : event->region()) painter.fillRect(asked, Qt::black);
}

std::optional<BoardMouse> BoardWidget::MouseOf(const QMouseEvent& event, MouseAction action) const {
    BoardMouse mouse;
    if (event.button() == Qt::LeftButton)
        mouse.button = MouseButton::Left;
    else if (event.button() == Qt::RightButton)
        mouse.button = MouseButton::Right;
    else
        return std::nullopt;
    mouse.action = action;
    // The device pixel under the pointer.
    const QPointF at = event.position() * devicePixelRatioF();
    mouse.point = {int32_t(std::floor(at.x())), int32_t(std::floor(at.y()))};
    return mouse;
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (const auto mouse = MouseOf(*event, MouseAction::Press)) events_.OnBoardMouse(*mouse);
}

// The board knows no double clicks: the second click is one more press.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto mouse = MouseOf(*event, MouseAction::Release)) events_.OnBoardMouse(*mouse);
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<BoardKey> key = BoardKeyFor(*event);
    if (!key || !events_.OnBoardKey(*key)) QWidget::keyPressEvent(event);
}
