#include "platform/ui/qt/top_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "platform/ui/messages.h"
#include "platform/ui/qt/input_sink.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/styles.h"

// ------------------------------------------------------------- surface

SurfaceWidget::SurfaceWidget(InputSink& input, Window& window, QWidget* parent)
    : QWidget(parent), input_(input), window_(&window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    parts_.Set(window.accessible);
}

// The surface is in device pixels, one for each of the screen's: one of them
// is this many of the widget's own.
qreal SurfaceWidget::PixelSize() const { return window_ ? qreal(kScreenDpi) / std::max(window_->dpi, 1) : 1; }

void SurfaceWidget::ShowDrawn(const Rect& drawn) {
    const qreal size = PixelSize();
    update(QRectF(drawn.left * size, drawn.top * size, (drawn.right - drawn.left) * size,
                  (drawn.bottom - drawn.top) * size)
               .toAlignedRect());
}

// Only the region Qt asks for is copied; the rest of the window keeps what
// it shows.
void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Picture* surface = window_ ? &window_->surface : nullptr;
    if (!surface || !surface->IsWellFormed() || surface->width == 0 || surface->height == 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The pixels are shown as they are, without a copy: 0x00RRGGBB is RGB32.
    QImage image(reinterpret_cast<const uchar*>(surface->pixels.data()), surface->width, surface->height,
                 qsizetype(surface->width) * 4, QImage::Format_RGB32);
    const qreal size = PixelSize();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF shown(0, 0, surface->width * size, surface->height * size);
    for (const QRect& asked : event->region()) {
        const QRectF part = QRectF(asked).intersected(shown);
        if (!part.isEmpty()) {
            // Whole surface pixels, so the scaling never splits one.
            const QRect pixels =
                QRectF(part.left() / size, part.top() / size, part.width() / size, part.height() / size)
                    .toAlignedRect()
                    .intersected(image.rect());
            painter.drawImage(
                QRectF(pixels.left() * size, pixels.top() * size, pixels.width() * size, pixels.height() * size), image,
                pixels);
        }
        if (asked.right() >= shown.width() || asked.bottom() >= shown.height()) {
            const QRegion outside = QRegion(asked) - QRegion(shown.toAlignedRect());
            for (const QRect& black : outside) painter.fillRect(black, Qt::black);
        }
    }
    // The pixels keep 0 in their top byte, and Qt copies them straight into a
    // buffer with alpha (every window's on Wayland): under what was drawn
    // goes opaque black, which leaves the colours as they are.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    for (const QRect& asked : event->region()) painter.fillRect(asked, Qt::black);
}

void SurfaceWidget::Forward(QMouseEvent* event, uint32_t message) {
    if (!window_) return;
    WPARAM keys = 0;
    if (event->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    // The device pixel under the pointer.
    const qreal scale = qreal(std::max(window_->dpi, 1)) / kScreenDpi;
    const QPointF at = event->position() * scale;
    input_.Mouse(*window_, message, Point{int32_t(std::floor(at.x())), int32_t(std::floor(at.y()))}, keys);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Forward(event, WM_LBUTTONDOWN);
    else if (event->button() == Qt::RightButton)
        Forward(event, WM_RBUTTONDOWN);
}

// Without double clicks in the class style, the second click is one more press.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Forward(event, WM_LBUTTONUP);
    else if (event->button() == Qt::RightButton)
        Forward(event, WM_RBUTTONUP);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    input_.PointerMoved();
    Forward(event, WM_MOUSEMOVE);
}

// --------------------------------------------------------------- frame

bool IsCaptionlessPopUp(uint32_t style) { return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION; }

TopWindowWidget::TopWindowWidget(InputSink& input, Window& window, int32_t menuBarHeight, const Module* program)
    : QWidget(nullptr), input_(input), window_(&window), menuBarHeight_(menuBarHeight) {
    surface_ = new SurfaceWidget(input, window, this);
    setFocusProxy(surface_);
    if (window.windowClass() && !window.windowClass()->icon.empty())
        setWindowIcon(IconFromResource(window.windowClass()->icon, program));
    ApplyStyle();
    ApplyTitle();
    SyncMenu();
    ApplyGeometry();
}

void TopWindowWidget::Apply(WindowChange change) {
    switch (change) {
        case WindowChange::Shown: ApplyShowState(); break;
        case WindowChange::Geometry: ApplyGeometry(); break;
        case WindowChange::Style: ApplyStyle(); break;
        case WindowChange::Title: ApplyTitle(); break;
        case WindowChange::Menu: SyncMenu(); break;
        case WindowChange::Surface:
            if (window_ && window_->ownDc.touched) surface_->ShowDrawn(*window_->ownDc.touched);
            break;
        case WindowChange::Accessible: surface_->AnnounceParts(); break;
        default: break;
    }
}

void TopWindowWidget::Detach() {
    window_ = nullptr;
    surface_->Detach();
    actions_.clear();
}

int32_t TopWindowWidget::MenuHeight() const { return menuBar_ ? menuBarHeight_ : 0; }

void TopWindowWidget::LayOut() {
    const int32_t menuHeight = MenuHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuHeight);
    surface_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void TopWindowWidget::ApplyGeometry() {
    if (!window_ || isMinimized()) return;
    // The size of a maximised or full-screen window is the window manager's
    // to give, and without one it keeps its size: the Ui hears what it is.
    if (isMaximized() || isFullScreen()) {
        ReportGeometry();
        return;
    }
    // Not yet (or no longer) maximised as the Ui has it: its whole-screen
    // rectangle is no size for a restored window.
    if (window_->showCmd == SW_SHOWMAXIMIZED) return;
    // The restored rectangle, also while the Ui's window rectangle is still
    // the maximised one on the way back from it.
    const FrameInsets& f = window_->frame;
    const Rect& restored = window_->normalRect;
    const Rect client{restored.left + f.left, restored.top + f.top, restored.right - f.right,
                      restored.bottom - f.bottom};
    const int32_t menuHeight = MenuHeight();
    ++applying_;
    setGeometry(client.left, client.top - menuHeight, client.right - client.left,
                client.bottom - client.top + menuHeight);
    LayOut();
    --applying_;
    ReportGeometry();  // the limits may have kept Qt from taking it all
}

void TopWindowWidget::ApplyShowState() {
    if (!window_) return;
    ++applying_;
    const bool fullScreen = IsCaptionlessPopUp(window_->style);
    switch (window_->showCmd) {
        case SW_HIDE: hide(); break;
        case SW_SHOWMINIMIZED: showMinimized(); break;
        case SW_SHOWMAXIMIZED:
            if (!fullScreen) {
                showMaximized();
                break;
            }
            showFullScreen();
            // With no window manager nobody else gives the window the screen.
            // Asked of the platform window, the size leaves the state alone.
            if (const QScreen* shown = screen(); shown && windowHandle())
                windowHandle()->setGeometry(shown->geometry());
            break;
        default:
            if (isMinimized() || isMaximized() || isFullScreen()) showNormal();
            ApplyGeometry();
            show();
            break;
    }
    --applying_;
    if (window_->IsVisible()) {
        // The smallest size the procedure sets for dragging the frame (none
        // without a Ui). No largest: the window manager's maximised and
        // full-screen sizes are the screen's, and a compositor may end a
        // client whose limit refuses the size it configured.
        const std::optional<MINMAXINFO> asked = input_.TrackingLimits(*window_);
        if (!window_ || !asked) return;
        const FrameInsets& f = window_->frame;
        auto side = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, QWIDGETSIZE_MAX)); };
        setMinimumSize(side(int64_t(asked->ptMinTrackSize.x) - f.left - f.right),
                       side(int64_t(asked->ptMinTrackSize.y) - f.top - f.bottom + MenuHeight()));
        // A screen of another density may come without a move or a resize.
        if (QWindow* handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, &TopWindowWidget::ReportGeometry, Qt::UniqueConnection);
        surface_->setFocus();
        ReportGeometry();
    }
}

void TopWindowWidget::ApplyStyle() {
    if (!window_ || window_->style == appliedStyle_) return;
    appliedStyle_ = window_->style;
    const uint32_t style = window_->style;
    Qt::WindowFlags flags = Qt::Window;
    if (IsCaptionlessPopUp(style)) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (flags == windowFlags()) return;
    const bool wasVisible = isVisible();
    ++applying_;
    setWindowFlags(flags);  // hides the window; it comes back with its show state
    --applying_;
    if (wasVisible) ApplyShowState();
}

void TopWindowWidget::ApplyTitle() {
    if (window_) setWindowTitle(ToQString(window_->title));
}

namespace {

// What the items are, leaving out their states: a change here rebuilds the bar.
QString MenuShape(const std::vector<MenuItem>& items) {
    QString shape;
    for (const MenuItem& item : items) {
        if (item.separator)
            shape += u'-';
        else if (item.popup)
            shape += u'[' + ToQString(item.text) + MenuShape(item.submenu) + u']';
        else
            shape += u'<' + ToQString(item.text) + u'#' + QString::number(item.id) + u'>';
    }
    return shape;
}

}  // namespace

template <class Into>
void TopWindowWidget::AddItems(Into* into, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            into->addSeparator();
            continue;
        }
        const QString text = ToQString(item.text);
        if (item.popup) {
            AddItems(into->addMenu(text), item.submenu);
            continue;
        }
        // No shortcut of Qt's own: the accelerator table alone turns keys into commands.
        QAction* action = into->addAction(text);
        const uint16_t id = item.id;
        action->setData(int(id));
        connect(action, &QAction::triggered, this, [this, id] {
            if (window_) input_.MenuCommand(*window_, id);
            SyncMenu();  // Qt flipped the check mark; the program decides it
        });
        actions_.push_back({action, id});
    }
}

void TopWindowWidget::BuildMenu() {
    actions_.clear();
    if (!window_ || !window_->menu()) {
        delete menuBar_;
        menuBar_ = nullptr;
        menuShape_.clear();
        return;
    }
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
    }
    menuBar_->clear();
    AddItems(menuBar_, window_->menu()->items);
    menuShape_ = MenuShape(window_->menu()->items);
}

void TopWindowWidget::SyncMenu() {
    if (!window_) return;
    if ((window_->menu() != nullptr) != (menuBar_ != nullptr) ||
        (window_->menu() && MenuShape(window_->menu()->items) != menuShape_)) {
        BuildMenu();
        LayOut();
    }
    for (const MenuAction& entry : actions_) {
        const MenuItem* item = window_->menu() ? FindMenuItem(*window_->menu(), entry.id) : nullptr;
        if (!item) continue;
        entry.action->setEnabled(!item->grayed && !item->disabled);
        entry.action->setCheckable(item->checked);
        entry.action->setChecked(item->checked);
    }
}

void TopWindowWidget::ReportGeometry() {
    // Once at a time: the Ui's answer comes back here through ApplyGeometry.
    if (!window_ || applying_ || reporting_ || !input_.HasUi() || !isVisible()) return;
    reporting_ = true;
    ReportGeometryNow();
    reporting_ = false;
}

void TopWindowWidget::ReportGeometryNow() {
    // Moved to a screen of another density: the client's pixels change first.
    if (const int32_t dpi = DpiForRatio(devicePixelRatioF()); dpi != window_->dpi) {
        input_.DpiChanged(*window_, dpi);
        if (!window_) return;
    }
    const int32_t menuHeight = MenuHeight();
    const QRect g = geometry();
    const FrameInsets& f = window_->frame;
    const Rect client{g.x(), g.y() + menuHeight, g.x() + g.width(), g.y() + g.height()};
    const Rect windowRect{client.left - f.left, client.top - f.top, client.right + f.right, client.bottom + f.bottom};
    const int32_t showCmd = isMinimized()                       ? SW_SHOWMINIMIZED
                            : (isMaximized() || isFullScreen()) ? SW_SHOWMAXIMIZED
                                                                : SW_SHOWNORMAL;
    const Rect& now = window_->windowRect;
    const bool sized = windowRect.right - windowRect.left != now.right - now.left ||
                       windowRect.bottom - windowRect.top != now.bottom - now.top;
    if (showCmd != window_->showCmd || sized)
        input_.Resized(*window_, showCmd, windowRect);
    else if (windowRect.left != now.left || windowRect.top != now.top)
        input_.Moved(*window_, Point{windowRect.left, windowRect.top});
}

void TopWindowWidget::resizeEvent(QResizeEvent*) {
    LayOut();
    ReportGeometry();
}

void TopWindowWidget::moveEvent(QMoveEvent*) { ReportGeometry(); }

void TopWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ReportGeometry();
}

void TopWindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();  // the procedure decides whether the window goes
    if (window_) input_.Closed(*window_);
}

void TopWindowWidget::keyPressEvent(QKeyEvent* event) {
    const auto press = TranslateKeyEvent(event->key(), event->modifiers(), event->text(), event->nativeScanCode());
    if (!press || !window_ || !input_.HasUi()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool system = press->modifiers.alt || press->virtualKey == VK_F10;
    input_.Key(*window_, system ? WM_SYSKEYDOWN : WM_KEYDOWN, press->virtualKey, press->character, press->modifiers);
}
