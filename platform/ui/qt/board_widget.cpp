#include "platform/ui/qt/board_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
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
    if (size.cx == fitted_.cx && size.cy == fitted_.cy && Dpi() == fittedDpi_) return;
    fitted_ = size;
    fittedDpi_ = Dpi();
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

// The program draws the region Qt asks for into a band of whole rows, a
// band at a time, and its pixels are shown as they are (0x00RRGGBB is
// RGB32): no copy of the whole board is kept beside Qt's own.
void BoardWidget::paintEvent(QPaintEvent* event) {
    constexpr int64_t BAND_PIXELS = int64_t{1} << 16;  // 256 KB
    const qreal ratio = devicePixelRatioF();
    const QRect whole(0, 0, fitted_.cx, fitted_.cy);
    const int32_t bandRows =
        int32_t(std::clamp<int64_t>(BAND_PIXELS / std::max(whole.width(), 1), 1, std::max(whole.height(), 1)));
    QPainter painter(this);
    for (const QRect& asked : event->region()) {
        const QRect device = ToDevice(asked, ratio) & whole;  // empty on an empty board
        for (int32_t top = device.top(); top <= device.bottom(); top += bandRows) {
            if (band_.width != whole.width() || band_.height != bandRows)
                band_ = Picture::MakeColor(whole.width(), bandRows);
            const int32_t bottom = std::min(top + bandRows, device.bottom() + 1);
            events_.OnPaintBoard(band_, top, {device.left(), top, device.right() + 1, bottom});
            QImage image(reinterpret_cast<const uchar*>(band_.pixels.data()), band_.width, band_.height,
                         qsizetype(band_.width) * 4, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(device.left() / ratio, top / ratio), image,
                              QRect(device.left(), 0, device.width(), bottom - top));
        }
    }
    QRegion outside = event->region();
    outside -= QRect(0, 0, int(std::ceil(whole.width() / ratio)), int(std::ceil(whole.height() / ratio)));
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
