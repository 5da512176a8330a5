#include "platform/ui/qt/board_widget.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <span>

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

// The program draws each rectangle Qt asks for into a band of that width, a
// band at a time, and Qt copies the band as it is: no copy of the whole
// board is kept beside Qt's own.
void BoardWidget::paintEvent(QPaintEvent* event) {
    constexpr int64_t BAND_PIXELS = int64_t{1} << 16;  // 256 KB
    const qreal ratio = devicePixelRatioF();
    const QRect whole(0, 0, fitted_.cx, fitted_.cy);
    QPainter painter(this);
    // Qt's RGB32 is 0xFFRRGGBB: with 0 in the top byte the pixels come out
    // transparent where the target's alpha counts (a Wayland window's buffer,
    // a grab). An X11 window of no alpha shows its buffer's colours alone,
    // which saves a pass over every pixel shown.
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    QBackingStore* store = backingStore();
    const bool ownX11Buffer = store && target == store->paintDevice() && window()->windowHandle() &&
                              !window()->windowHandle()->format().hasAlpha() &&
                              QGuiApplication::platformName() == QLatin1String("xcb");
    const bool opaque = !ownX11Buffer && (!target || target->devType() != QInternal::Image ||
                                          static_cast<const QImage*>(target)->hasAlphaChannel());
    for (const QRect& asked : event->region()) {
        const QRect device = ToDevice(asked, ratio) & whole;
        if (device.isEmpty()) continue;
        const int32_t rows = int32_t(std::clamp<int64_t>(BAND_PIXELS / device.width(), 1, device.height()));
        band_.width = device.width();
        band_.height = rows;
        band_.pixels.resize(size_t(device.width()) * rows);  // keeps its memory from band to band
        for (int32_t top = device.top(); top <= device.bottom(); top += rows) {
            const int32_t bottom = std::min(top + rows, device.bottom() + 1);
            events_.OnPaintBoard(band_, {device.left(), top}, {device.left(), top, device.right() + 1, bottom});
            if (opaque)
                for (uint32_t& pixel : std::span(band_.pixels).first(size_t(band_.width) * (bottom - top)))
                    pixel |= 0xFF000000;
            QImage image(reinterpret_cast<const uchar*>(band_.pixels.data()), band_.width, bottom - top,
                         qsizetype(band_.width) * 4, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(device.left() / ratio, top / ratio), image);
        }
    }
    QRegion outside = event->region();
    outside -= QRect(0, 0, int(std::ceil(whole.width() / ratio)), int(std::ceil(whole.height() / ratio)));
    for (const QRect& black : outside) painter.fillRect(black, Qt::black);
    if (!text_.isEmpty()) {
        QFont font = QApplication::font("QStatusBar");
        if (font.pixelSize() > 0)
            font.setPixelSize(2 * font.pixelSize());
        else
            font.setPointSizeF(2 * font.pointSizeF());
        painter.setFont(font);
        // Light on a dark shadow reads on any colour or picture behind it.
        painter.setPen(Qt::black);
        painter.drawText(rect().translated(1, 1), Qt::AlignCenter | Qt::TextWordWrap, text_);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text_);
    }
}

void BoardWidget::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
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
