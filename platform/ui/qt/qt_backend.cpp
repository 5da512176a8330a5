/*
 * Puts the Ui's windows, boxes, cursor, sound and clock onto Qt. A window's changes come in
 * through WindowChanged, which makes, updates or drops its entry in widgets_; the other methods
 * look widgets up there by window. Input goes the other way through input_, handed to the
 * top-level, dialog and toolbar widgets, and WaitForEvents runs Qt's events until input_ is woken
 * or a deadline comes. Message, file and colour boxes are counted in openBoxes_ while they are
 * open, and their closing wakes the wait. Attach comes before anything that needs the Ui; ui_ is
 * null until then.
 */
#include "platform/ui/qt/qt_backend.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "platform/ui/qt/bars.h"
#include "platform/ui/qt/common_boxes.h"
#include "platform/ui/qt/dialog_widget.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/running_copy.h"
#include "platform/ui/qt/sound_output.h"
#include "platform/ui/qt/top_window.h"
#include "platform/ui/styles.h"
#include "platform/ui/ui.h"

namespace {

// The sans font installed with the program stands in for the dialog fonts
// Windows had; other faces go to the font system as named.
constexpr const char* kDialogFace = "DejaVu Sans";

// The names are compared exactly, case included: "ms sans serif" would go to the font system as it
// stands.
bool IsOldWindowsSansFace(const std::string& face) {
    return face.empty() || face == "Helv" || face == "MS Sans Serif" || face == "MS Shell Dlg" ||
           face == "MS Shell Dlg 2" || face == "System";
}

}  // namespace

// Needs a living QApplication. The bar heights are measured once on throwaway widgets, so that
// FrameFor and BarHeight can answer before any window exists.
QtBackend::QtBackend() : statusFont_(QApplication::font()), sound_(std::make_unique<SoundOutput>()) {
    // The program runs its events from WaitForEvents, which finds out for itself that no window is
    // left; Qt must not ask for the end on its own.
    QApplication::setQuitOnLastWindowClosed(false);
    QMenuBar menuProbe;
    // A native menu bar would take no room inside the window, and the room is what is measured
    // here.
    menuProbe.setNativeMenuBar(false);
    menuProbe.addMenu(QStringLiteral("Xg"));
    menuBarHeight_ = std::max(1, menuProbe.sizeHint().height());
    QToolBar toolProbe;
    toolProbe.setIconSize(QSize(16, 16));
    QPixmap blank(16, 16);
    blank.fill(Qt::gray);
    // An empty toolbar would be measured without a button's height, hence one action with a 16
    // pixel picture.
    toolProbe.addAction(QIcon(blank), QString());
    toolbarHeight_ = std::max(1, toolProbe.sizeHint().height());
    const QFontMetrics status(statusFont_);
    // Eight pixels more than the font: a font 15 high gives a bar of 23.
    statusBarHeight_ = status.height() + 8;
}

QtBackend::~QtBackend() {
    // The override cursor belongs to the whole application and would stay after this object.
    if (busyCursor_) QApplication::restoreOverrideCursor();
    // The Ui may be gone already: no widget may look at its window again.
    for (auto& [window, shown] : widgets_)
        if (WindowWidget* view = ViewOf(shown)) view->Detach();
    // Children go with their parents: delete bars and dialogs first.
    for (auto& [window, shown] : widgets_)
        if (shown.widget && shown.widget->parent()) delete shown.widget.data();
    // Relies on shown.widget reading null once its widget is gone: what was deleted above comes by
    // again here, and deleting null does nothing.
    for (auto& [window, shown] : widgets_) delete shown.widget.data();
    widgets_.clear();
    // Widgets that DestroyWidget left to deleteLater are no longer in widgets_; they go now, while
    // the other members still stand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Last, with no widget left: Qt's audio output handles events while it closes.
    sound_.reset();
}

void QtBackend::Attach(Ui& ui) {
    ui_ = &ui;
    input_.Attach(&ui);
}

// Milliseconds since start_, the scale WaitForEvents takes its deadlines in. The steady clock
// keeps a change of the system's time from moving them.
int64_t QtBackend::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

// Bars are children and do not count, nor do hidden windows. A minimised window does, as Qt still
// calls it visible.
bool QtBackend::AnythingCanArrive() const {
    if (openBoxes_ > 0) return true;
    for (const auto& [window, shown] : widgets_)
        if (shown.widget && shown.widget->isWindow() && shown.widget->isVisible()) return true;
    return false;
}

// False only when there is no deadline, nothing can arrive and the events already pending woke
// nobody: waiting on would never end. With a deadline the answer is true, whether it was reached
// or input came first.
bool QtBackend::WaitForEvents(std::optional<int64_t> deadlineMs) {
    // Outside exec, processEvents need not carry out a deleteLater, and the widgets DestroyWidget
    // hid would pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    input_.Rewind();
    if (!deadlineMs && !AnythingCanArrive()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return input_.Woken();
    }
    // The alarm is there to end the sleep in WaitForMoreEvents, which would otherwise last past
    // the deadline if no event came. At 1000 with a deadline of 1250 it is set for 250 ms.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    bool due = false;
    QObject::connect(&alarm, &QTimer::timeout, [&due] { due = true; });
    if (deadlineMs) {
        const int64_t wait = *deadlineMs - NowMs();
        if (wait <= 0) {
            // Even a deadline already past lets the pending events through once, so a run of late
            // timers cannot starve input.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return true;
        }
        // Capped at a day, 86400000 ms, which fits an int. A longer wait ends when the alarm does,
        // so the caller may get true before its deadline.
        alarm.start(int(std::min<int64_t>(wait, 24 * 3600 * 1000)));
    }
    while (!input_.Woken() && !due && (!deadlineMs || NowMs() < *deadlineMs)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        // A box can close, or the last window go, without input: stop waiting for nothing.
        if (!deadlineMs && !AnythingCanArrive()) break;
    }
    return true;
}

// The view is a plain pointer and dangles once Qt has deleted the widget, with its parent for
// instance; shown.widget has to be tested before it is used.
WindowWidget* QtBackend::ViewOf(const Shown& shown) {
    if (!shown.widget) return nullptr;
    return std::visit([](WindowWidget* view) { return view; }, shown.view);
}

// Null for an unknown window, for a widget already gone and for one of another kind than Widget.
template <class Widget>
Widget* QtBackend::Find(const Window* window) const {
    const auto found = widgets_.find(window);
    if (found == widgets_.end() || !found->second.widget) return nullptr;
    Widget* const* widget = std::get_if<Widget*>(&found->second.view);
    return widget ? *widget : nullptr;
}

// The keys are addresses of real windows, so a null window simply finds nothing.
QWidget* QtBackend::WidgetFor(const Window* window) const {
    const auto found = widgets_.find(window);
    return found == widgets_.end() ? nullptr : found->second.widget.data();
}

// Null for dialogs and bars too: they have no surface, so they carry no bars and take no mouse
// capture.
QWidget* QtBackend::SurfaceFor(const Window* window) const {
    const TopWindowWidget* top = Find<TopWindowWidget>(window);
    return top ? top->surface() : nullptr;
}

QMenuBar* QtBackend::MenuBarFor(const Window* window) const {
    const TopWindowWidget* top = Find<TopWindowWidget>(window);
    return top ? top->menuBar() : nullptr;
}

std::vector<QWidget*> QtBackend::ControlWidgets(const Window* dialog) const {
    const DialogWidget* widget = Find<DialogWidget>(dialog);
    return widget ? widget->controls() : std::vector<QWidget*>{};
}

// Goes up to the enclosing window, so a bar given as owner stands for the window it lies in.
// Without an owner the box or dialog gets no parent.
QWidget* QtBackend::OwnerWidget(const Window* owner) const {
    QWidget* widget = WidgetFor(owner);
    return widget ? widget->window() : nullptr;
}

void QtBackend::CreateWidget(Window& window) {
    const Module* program = ui_ ? &ui_->program() : nullptr;
    switch (window.kind()) {
        case WindowKind::TopLevel: {
            auto* top = new TopWindowWidget(input_, window, menuBarHeight_, program);
            widgets_[&window] = Shown{top, top};
            break;
        }
        case WindowKind::Dialog: {
            const DialogTemplate& source = window.dialog()->source;
            auto* dialog = new DialogWidget(input_, window, OwnerWidget(window.parent),
                                            TemplateFont(source.fontName, source.fontPoints), program);
            // Entered first, so that whatever ApplyShowState sets off can already find the dialog
            // by its window.
            widgets_[&window] = Shown{dialog, dialog};
            dialog->ApplyShowState();
            break;
        }
        // A bar lies on its parent's surface, or is not shown at all.
        case WindowKind::Toolbar:
            if (QWidget* surface = SurfaceFor(window.parent))
                AddBar(window, new ToolbarWidget(input_, window, surface));
            break;
        case WindowKind::StatusBar:
            if (QWidget* surface = SurfaceFor(window.parent))
                AddBar(window, new StatusBarWidget(window, surface, statusFont_));
            break;
    }
}

template <class Bar>
void QtBackend::AddBar(Window& window, Bar* bar) {
    PlaceBar(*bar, window);
    // Qt keeps a child added to a parent already on screen hidden until it is shown explicitly.
    bar->setVisible(window.IsVisible());
    widgets_[&window] = Shown{bar, bar};
}

// Works for a window without a widget as well, such as a bar whose parent has no surface.
void QtBackend::DestroyWidget(Window& window) {
    const auto found = widgets_.find(&window);
    if (found == widgets_.end()) return;
    // A copy, as erasing the entry destroys the original.
    const Shown shown = found->second;
    widgets_.erase(found);
    WindowWidget* view = ViewOf(shown);
    if (!view) return;
    // The widget lives on until Qt deletes it, longer than the window may, so it lets go of the
    // window first.
    view->Detach();
    QWidget* widget = shown.widget.data();
    // WindowChanged gives the grab to the surface inside the top-level widget, not to the widget
    // itself, hence the look at descendants.
    if (QWidget::mouseGrabber() && (QWidget::mouseGrabber() == widget || widget->isAncestorOf(QWidget::mouseGrabber())))
        QWidget::mouseGrabber()->releaseMouse();
    widget->hide();
    // Later: the widget may be the one whose event is being handled now.
    widget->deleteLater();
}

void QtBackend::WindowChanged(Window& window, WindowChange change) {
    switch (change) {
        case WindowChange::Created: CreateWidget(window); return;
        case WindowChange::Destroyed: DestroyWidget(window); return;
        case WindowChange::Capture:
            // Only a top-level window's surface takes the mouse.
            if (QWidget* surface = SurfaceFor(&window)) {
                // The Ui is asked who has the capture now, so one change serves both for taking
                // and for losing it.
                if (ui_ && ui_->GetCapture() == &window)
                    surface->grabMouse();
                else
                    surface->releaseMouse();
            }
            return;
        default: break;
    }
    const auto found = widgets_.find(&window);
    if (found == widgets_.end()) return;
    if (WindowWidget* view = ViewOf(found->second)) view->Apply(change);
}

// The first matching style sets the border. A sizeable window with a caption of 24 and a menu bar
// of 22 gets 4 + 24 + 22 = 50 at the top and 4 on the other sides.
FrameInsets QtBackend::FrameFor(uint32_t style, bool hasMenu) {
    FrameInsets frame;
    int32_t border = 0;
    if (IsCaptionlessPopUp(style))
        border = 0;  // shown frameless, as the full-screen window
    else if (style & WS_THICKFRAME)
        border = 4;
    else if (style & (WS_DLGFRAME | DS_MODALFRAME))
        border = 3;
    else if (style & WS_BORDER)
        border = 1;
    frame.left = frame.right = frame.bottom = border;
    frame.top = border;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together; either one alone means a border without a
    // title bar, so both bits must be there.
    if ((style & WS_CAPTION) == WS_CAPTION) frame.top += Screen().captionHeight;
    if (hasMenu) frame.top += menuBarHeight_;
    return frame;
}

int32_t QtBackend::BarHeight(WindowKind bar) {
    return bar == WindowKind::Toolbar ? toolbarHeight_ : bar == WindowKind::StatusBar ? statusBarHeight_ : 0;
}

ScreenInfo QtBackend::Screen() {
    ScreenInfo info;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        info.width = screen->geometry().width();
        info.height = screen->geometry().height();
        const QRect area = screen->availableGeometry();
        // Right and bottom lie one past the last pixel, while QRect::right() is the last pixel
        // itself: an area 1920 wide from 0 ends at 1920, not 1919.
        info.workArea = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
        info.dpi = DpiForRatio(screen->devicePixelRatio());
    }
    info.captionHeight = std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    info.menuHeight = menuBarHeight_;
    info.mouseButtons = 3;  // Qt does not say; a desktop without a mouse is not one we run on
    return info;
}

// The primary screen is left out, as Screen() already reports its work area.
std::vector<Rect> QtBackend::OtherWorkAreas() {
    std::vector<Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen()) continue;
        const QRect area = screen->availableGeometry();
        areas.push_back({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    return areas;
}

Point QtBackend::CursorPosition() {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

QFont QtBackend::TemplateFont(const std::string& faceName, int32_t points) const {
    QFont font(IsOldWindowsSansFace(faceName) ? QString::fromLatin1(kDialogFace) : ToQString(faceName));
    // Qt takes no point size of zero or less: 0 becomes 1, and 100 becomes 72.
    font.setPointSize(std::clamp(points, 1, 72));
    return font;
}

// The height is that of a line whatever the text, so an empty text measures 0 wide but a full line
// high.
Size QtBackend::MeasureText(FontRole font, std::string_view text) {
    const QFontMetrics metrics(font == FontRole::Dialog ? TemplateFont("Helv", 8) : statusFont_);
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

// The width is that of all 52 letters together, the run from which Windows dialog units take their
// average letter: at 7 pixels each it is 364.
FontMetrics QtBackend::DialogFont(const std::string& faceName, int32_t points) {
    const QFontMetrics metrics(TemplateFont(faceName, points));
    return {metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
            metrics.height()};
}

// The dialog that shows the control knows its real width. With none, it is estimated from the
// rectangle: 100 to 220 gives 116, and anything narrower than the border gives 0.
int32_t QtBackend::ControlClientWidth(const Control& control) {
    for (const auto& [window, shown] : widgets_) {
        const DialogWidget* const* dialog = std::get_if<DialogWidget*>(&shown.view);
        if (!shown.widget || !dialog) continue;
        if (const std::optional<int32_t> width = (*dialog)->ListClientWidth(control)) return *width;
    }
    return std::max(0, control.rect.right - control.rect.left - 4);  // a sunken border of 2 px on each side
}

void QtBackend::OpenMessageBox(const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer) {
    // Counted before the box shows, so a closing callback run from within the call cannot take the
    // count below zero. The callback holds a plain this, so the backend must outlive the box.
    ++openBoxes_;
    ShowMessageBox(OwnerWidget(request.owner), request, std::move(answer), [this] {
        --openBoxes_;
        input_.Wake();
    });
}

void QtBackend::OpenFileDialog(Window* owner, const FileDialogRequest& request, bool save,
                               std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer) {
    ++openBoxes_;
    ShowFileDialog(OwnerWidget(owner), request, save, std::move(answer), [this] {
        --openBoxes_;
        input_.Wake();
    });
}

void QtBackend::OpenColorDialog(Window* owner, const ColorDialogRequest& request,
                                std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer) {
    ++openBoxes_;
    ShowColorDialog(OwnerWidget(owner), request, std::move(answer), [this] {
        --openBoxes_;
        input_.Wake();
    });
}

void QtBackend::ShowCursorShape(int32_t cursorId) {
    const bool busy = cursorId == IDC_WAIT;
    // Qt stacks override cursors, so each one set needs exactly one restore; busyCursor_ keeps a
    // repeated request from stacking a second.
    if (busy == busyCursor_) return;
    busyCursor_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// As on Windows, where a cursor set by hand lasts until the mouse next moves over a window. The
// next IDC_WAIT sets it again.
void QtBackend::MouseMovedOverWindow() {
    if (!busyCursor_) return;
    busyCursor_ = false;
    QApplication::restoreOverrideCursor();
}

void QtBackend::PlayWave(const WaveSound& sound) { sound_->Play(sound); }

void QtBackend::StopSound() { sound_->Stop(); }

LocalDate QtBackend::Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

std::string QtBackend::FormatShortDate(const LocalDate& date) {
    const QDate day(date.year, date.month, date.day);
    // A day that does not exist, such as 30 February, gives an empty text.
    if (!day.isValid()) return {};
    // The Russian short date, whatever the system's locale: the program speaks Russian only.
    return ToUtf8(QLocale(QLocale::Russian, QLocale::Russia).toString(day, QLocale::ShortFormat));
}

// found says that the window was there, not that the file opened: it is settled before either is
// tried.
void QtBackend::RestoreRunningWindow(const std::string& className, const std::string& title,
                                     const std::string& fileToOpen, bool& found) {
    found = false;
    if (!ui_) return;
    Window* window = ui_->FindWindow(className, title);
    if (!window) return;
    found = true;
    ui_->ShowWindow(window, SW_RESTORE);
    if (QWidget* widget = WidgetFor(window)) {
        widget->raise();
        widget->activateWindow();
    }
    if (!fileToOpen.empty()) ui_->OnUserOpenFile(window, fileToOpen);
    // The request came over the link, not as a widget's input, so a sleeping WaitForEvents has to
    // be woken here.
    input_.Wake();
}

bool QtBackend::ActivateRunningCopy(std::string_view className, std::string_view title, std::string_view fileToOpen) {
    if (!runningCopy_) {
        // The link keeps its callback beyond this call, while className only views the caller's
        // text, so the name is copied. The link itself is made once and keeps the first call's
        // class name.
        const std::string name(className);
        runningCopy_ = std::make_unique<RunningCopyLink>(
            className, [this, name](const std::string& wanted, const std::string& file) {
                bool found = false;
                RestoreRunningWindow(name, wanted, file, found);
                return found;
            });
    }
    return runningCopy_->AskRunningCopy(title, fileToOpen);
}
