#include "platform/ui/qt/qt_desktop.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/sound/sound_module.h"
#include "platform/sound/wave.h"
#include "platform/templates/styles.h"
#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/boxes.h"
#include "platform/ui/qt/conversions.h"
#include "platform/ui/qt/end_signals.h"
#include "platform/ui/qt/main_status_bar.h"
#include "platform/ui/qt/main_toolbar.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/running_copy.h"
#include "platform/ui/qt/template_dialog.h"

namespace {

// The height Qt gives a menu bar of one line, with or without a window.
int32_t MenuBarHeight() {
    QMenuBar probe;
    probe.setNativeMenuBar(false);
    probe.addMenu(QStringLiteral("Xg"));
    return std::max(1, probe.sizeHint().height());
}

// A modeless dialog's commands reach the program from the loop, after the
// button's or the key's own handling, so the program may destroy it in one;
// one that comes after it is gone is dropped.
class QtModeless final : public ModelessDialog {
public:
    explicit QtModeless(std::unique_ptr<TemplateDialog> dialog) : dialog_(std::move(dialog)) {}
    // The keys go back to the window it was over, also where no window
    // manager hands them back.
    ~QtModeless() override {
        QWidget* owner = dialog_->parentWidget();
        const bool active = dialog_->isActiveWindow();
        dialog_.reset();
        if (active && owner && owner->isVisible()) owner->activateWindow();
    }
    QtModeless(const QtModeless&) = delete;
    QtModeless& operator=(const QtModeless&) = delete;
    DialogControls& Controls() override { return *dialog_; }
    void SetCommand(std::function<void(int32_t id)> command) override {
        dialog_->SetCommand(
            [shown = QPointer<TemplateDialog>(dialog_.get()), command = std::move(command)](int32_t id) {
                QMetaObject::invokeMethod(
                    qApp,
                    [shown, command, id] {
                        if (shown) command(id);
                    },
                    Qt::QueuedConnection);
            });
    }

private:
    std::unique_ptr<TemplateDialog> dialog_;
};

}  // namespace

QtDesktop::QtDesktop(const Module& program, std::filesystem::path soundModule)
    : program_(program), soundModule_(std::move(soundModule)) {
    // The program decides when it ends, also once no window is left.
    QApplication::setQuitOnLastWindowClosed(false);
    endSignals_ = std::make_unique<EndSignals>([this] { EndRequested(); });
}

QtDesktop::~QtDesktop() {
    endSignals_.reset();
    workers_.waitForDone();
    if (waitShown_) QApplication::restoreOverrideCursor();
    timers_.clear();
    window_.reset();
    // Last, with no widget left: Qt's audio output handles events while it closes.
    sound_.reset();
}

ScreenInfo QtDesktop::Screen() {
    ScreenInfo info;
    if (const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen()) {
        info.width = screen->geometry().width();
        info.height = screen->geometry().height();
        info.workArea = ToRect(screen->availableGeometry());
        info.dpi = DpiForRatio(screen->devicePixelRatio());
    }
    info.captionHeight = std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    info.menuHeight = MenuBarHeight();
    info.mouseButtons = 3;  // Qt does not say; a desktop without a mouse is not one we run on
    return info;
}

// --------------------------------------------------------- main window

bool QtDesktop::CreateMainWindow(const MainWindowDescription& description, DesktopEvents& events) {
    if (window_) return false;
    events_ = &events;
    window_ = std::make_unique<MainWindow>(description, events);
    window_->ensurePolished();
    LayOutHidden();
    return true;
}

// A window not yet shown hears of no resize until it shows: laid out now, so
// the board has the size it will show at and BoardSize says so.
void QtDesktop::LayOutHidden() {
    if (!window_ || window_->isVisible()) return;
    window_->layout()->activate();
    window_->board().FitSurface(false);
}

void QtDesktop::ShowMainWindow() {
    if (!window_) return;
    window_->show();
    // Without a window manager nothing makes the window active, and the
    // shortcuts of an inactive window do not fire.
    window_->activateWindow();
    window_->board().setFocus();
    // A file handed over before the window was there.
    if (!handedOver_.empty()) QTimer::singleShot(0, &context_, [this] { DeliverHandedOver(); });
}

Size QtDesktop::BoardSize() { return window_ ? window_->board().DeviceSize() : Size{}; }

int32_t QtDesktop::BoardDpi() { return window_ ? window_->board().Dpi() : kScreenDpi; }

void QtDesktop::UpdateBoard(const Rect& area) {
    if (window_) window_->board().update(window_->board().Logical(area));
}

void QtDesktop::SetBoardAccessible(AccessibleParts parts) {
    if (window_) window_->board().accessibleParts().Set(std::move(parts));
}

void QtDesktop::SetBoardText(const std::string& text) {
    if (window_) window_->board().SetText(ToQString(text));
}

Placement QtDesktop::MainWindowPlacement() { return window_ ? window_->CurrentPlacement() : Placement{}; }

void QtDesktop::PlaceMainWindow(const Placement& placement) {
    if (!window_) return;
    window_->Place(placement);
    LayOutHidden();
}

void QtDesktop::SetFullScreen(bool on) {
    if (!window_) return;
    window_->SetFullScreen(on);
    LayOutHidden();
}

void QtDesktop::ShowToolbar(bool shown) {
    if (!window_) return;
    window_->toolbar().setVisible(shown);
    LayOutHidden();
}

void QtDesktop::ShowStatusBar(bool shown) {
    if (!window_) return;
    window_->status().setVisible(shown);
    LayOutHidden();
}

void QtDesktop::SetStatusText(int32_t part, const std::string& text) {
    if (window_) window_->status().SetText(part, text);
}

int32_t QtDesktop::StatusTextWidth(std::string_view text) { return ::StatusTextWidth(text); }

void QtDesktop::EnableCommand(uint16_t command, bool enabled) {
    if (window_) window_->EnableCommand(command, enabled);
}

void QtDesktop::CheckMenuItem(uint16_t command, bool checked) {
    if (window_) window_->CheckMenuItem(command, checked);
}

bool QtDesktop::CommandEnabled(uint16_t command) const {
    const QAction* action = window_ ? window_->CommandAction(command) : nullptr;
    return !action || action->isEnabled();
}

bool QtDesktop::MenuItemChecked(uint16_t command) const {
    const QAction* action = window_ ? window_->CommandAction(command) : nullptr;
    return action && action->isChecked();
}

void QtDesktop::PressToolbarButton(uint16_t command, bool pressed) {
    if (window_) window_->toolbar().PressButton(command, pressed);
}

void QtDesktop::SetBusy(bool busy) {
    busy_ = busy;
    FollowBusy();
}

// The hourglass shows while the program works, but not over a box or
// dialog that waits for the player.
void QtDesktop::FollowBusy() {
    const bool wait = busy_ && modal_ == 0;
    if (wait == waitShown_) return;
    waitShown_ = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- time

void QtDesktop::StartTimer(int32_t id, int32_t periodMs) {
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);  // a coarse one fires up to 5 % early
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] {
            if (events_) events_->OnTimer(id);
        });
    }
    timer->start(std::max(periodMs, 0));
}

// The timer is kept: it may be the one whose tick is being handled now.
void QtDesktop::StopTimer(int32_t id) {
    if (const auto found = timers_.find(id); found != timers_.end()) found->second->stop();
}

bool QtDesktop::TimerRunning(int32_t id) const {
    const auto found = timers_.find(id);
    return found != timers_.end() && found->second->isActive();
}

LocalDate QtDesktop::Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

// The home folder where the documents folder is missing, so a dialog opens
// in a folder and not on a file of that name.
std::string QtDesktop::DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return ToUtf8(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
}

std::string QtDesktop::FormatShortDate(const LocalDate& date) {
    const QDate day(date.year, date.month, date.day);
    return day.isValid() ? ToUtf8(day.toString(QStringLiteral("dd.MM.yyyy"))) : std::string();
}

// ------------------------------------------------------ dialogs, boxes

namespace {

// What a dialog or box that never opened answers: what Escape would.
template <class Result>
Result Unanswered() {
    if constexpr (std::is_same_v<Result, int32_t>)
        return IDCANCEL;
    else
        return std::nullopt;
}

}  // namespace

template <class Modal>
auto QtDesktop::RunModal(Modal&& modal) {
    using Result = decltype(modal());
    if (ending_) return Unanswered<Result>();  // the program is on its way out: nothing more to answer
    ++modal_;
    FollowBusy();
    Result result = modal();
    // The keys go back to the main window, also where no window manager gives them.
    if (window_ && window_->isVisible()) window_->activateWindow();
    --modal_;
    FollowBusy();
    if (modal_ == 0 && (!handedOver_.empty() || ending_))
        // From the loop, once the command that opened the box has returned.
        QTimer::singleShot(0, &context_, [this] {
            DeliverEnd();
            DeliverHandedOver();
        });
    return result;
}

int32_t QtDesktop::RunDialog(const DialogTemplate& dialog, const DialogHandler& handler) {
    return RunModal([&] {
        TemplateDialog shown(dialog, program_, window_.get(), window_ ? window_->ClientOrigin() : QPoint());
        shown.SetCommand([&](int32_t id) {
            if (handler.command) handler.command(shown, id);
        });
        if (handler.init) handler.init(shown);
        if (!shown.ended()) shown.exec();
        return shown.ended().value_or(-1);
    });
}

std::unique_ptr<ModelessDialog> QtDesktop::OpenModeless(const DialogTemplate& dialog) {
    auto shown =
        std::make_unique<TemplateDialog>(dialog, program_, window_.get(), window_ ? window_->ClientOrigin() : QPoint());
    shown->ShowNow();
    return std::make_unique<QtModeless>(std::move(shown));
}

int32_t QtDesktop::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    return RunModal([&] { return RunMessageBox(window_.get(), text, caption, flags); });
}

std::optional<std::string> QtDesktop::OpenFileName(const FileDialogRequest& request) {
    return RunModal([&] { return RunFileDialog(window_.get(), request, false); });
}

std::optional<std::string> QtDesktop::SaveFileName(const FileDialogRequest& request) {
    return RunModal([&] { return RunFileDialog(window_.get(), request, true); });
}

std::optional<ColorDialogResult> QtDesktop::ChooseColor(const ColorDialogRequest& request) {
    return RunModal([&] { return RunColorDialog(window_.get(), request); });
}

// ---------------------------------------------------- work off the loop

void QtDesktop::RunInBackground(std::function<void()> work, std::function<void()> done) {
    workers_.start([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(&context_, std::move(done), Qt::QueuedConnection);
    });
}

// --------------------------------------------- sound, the running copy

bool QtDesktop::PlaySound(std::span<const uint8_t> wave) {
    StopSound();
    const std::optional<WaveSound> sound = ParseWave(wave);
    if (!sound) return false;
    if (!std::exchange(soundLoaded_, true)) sound_ = LoadSoundPlayer(soundModule_);
    if (sound_) sound_->Play(*sound);
    return true;
}

void QtDesktop::StopSound() {
    if (sound_) sound_->Stop();
}

bool QtDesktop::ActivateRunningCopy(std::string_view windowClass, std::string_view fileToOpen) {
    if (!runningCopy_)
        runningCopy_ =
            std::make_unique<RunningCopyLink>(windowClass, [this](const std::string& file) { Restore(file); });
    return runningCopy_->AskRunningCopy(fileToOpen);
}

// A later start asks: this copy comes to the front and takes its file.
void QtDesktop::Restore(const std::string& fileToOpen) {
    if (window_) {
        if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->raise();
        window_->activateWindow();
    }
    if (!fileToOpen.empty()) {
        handedOver_.push_back(fileToOpen);
        // From the loop: the later start has its answer first.
        QTimer::singleShot(0, &context_, [this] { DeliverHandedOver(); });
    }
}

// SIGTERM or SIGHUP: every box and dialog is put away as Escape would, then
// the program ends as by its close box, settings saved.
void QtDesktop::EndRequested() {
    ending_ = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (!dialog || !dialog->isVisible() || !dialog->isModal()) continue;
        dialog->reject();
        if (dialog->isVisible()) dialog->done(QDialog::Rejected);  // one whose handler kept it open
    }
    QTimer::singleShot(0, &context_, [this] { DeliverEnd(); });
}

void QtDesktop::DeliverEnd() {
    if (!ending_ || endDelivered_ || modal_ > 0 || !events_ || !loop_) return;
    endDelivered_ = true;
    events_->OnCloseRequested();
}

// None once the program is on its way out: its display may be gone.
void QtDesktop::DeliverHandedOver() {
    if (ending_ || modal_ > 0 || !events_ || !window_ || !window_->isVisible()) return;
    for (const std::string& path : std::exchange(handedOver_, {})) events_->OnFileHandedOver(path);
}

// ------------------------------------------------------------ the loop

int32_t QtDesktop::Run() {
    if (quitCode_) return *std::exchange(quitCode_, std::nullopt);
    QEventLoop loop;
    loop_ = &loop;
    QTimer::singleShot(0, &context_, [this] { DeliverEnd(); });  // a signal that came before the loop
    const int32_t code = loop.exec();
    loop_ = nullptr;
    quitCode_.reset();
    return code;
}

void QtDesktop::Quit(int32_t code) {
    quitCode_ = code;
    if (loop_) loop_->exit(code);
}
