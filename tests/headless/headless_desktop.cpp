/*
 * Stands in for a real desktop: it keeps the window, screen, clock and dialogs as plain data, and
 * hands the player's input to the program as events. Input is refused unless the window is shown
 * and, placement changes aside, no modal box is open; most of it ends in AfterInput, which
 * delivers waiting files and background work. Boxes and dialogs take their answers from a queue,
 * so answers must be queued in the order the program will ask. Everything shares one clock, which
 * moves only when told to. Run plays the script until the program quits.
 */
#include "tests/headless/headless_desktop.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "platform/sound/wave.h"
#include "platform/templates/styles.h"
#include "platform/ui/on_screen.h"

namespace {

// These sizes are in screen pixels. BoardSize subtracts them before it scales to device pixels.
constexpr int32_t kFrame = 4;
constexpr int32_t kToolbarHeight = 26;
constexpr int32_t kStatusBarHeight = 20;

Rect WorkAreaOf(const ScreenInfo& screen) {
    return IsEmpty(screen.workArea) ? Rect{0, 0, screen.width, screen.height} : screen.workArea;
}

// Clamping comes before the narrowing, so a frame smaller than its own borders and bars gives a
// size of 0, not a negative one.
int32_t ToDevice(int64_t screenPixels, int32_t dpi) {
    return ScaleForDpi(int32_t(std::clamp<int64_t>(screenPixels, 0, INT32_MAX)), dpi);
}

// As a file dialog does to a name typed without an extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    const size_t name = path.find_last_of('/') + 1;  // 0 without a slash
    // The dot is looked for only after the last slash, so "old.d/game" with the extension "txt"
    // becomes "old.d/game.txt", while "old.d/game.sav" stays as it is.
    if (extension.empty() || path.empty() || path.find('.', name) != std::string::npos) return path;
    return path + "." + extension;
}

// The program owns this handle, while the records share the dialog behind it, so a test can still
// read the controls after the program has closed it.
struct HeadlessModeless final : ModelessDialog {
    explicit HeadlessModeless(std::shared_ptr<HeadlessDialog> made) : dialog(std::move(made)) {}
    ~HeadlessModeless() override {
        dialog->open = false;
        // The dialog may outlive its handle in the records, so the callback goes now and can't be
        // run for a closed dialog.
        dialog->command = nullptr;
    }
    DialogControls& Controls() override { return *dialog; }
    void SetCommand(std::function<void(int32_t id)> command) override { dialog->command = std::move(command); }
    std::shared_ptr<HeadlessDialog> dialog;
};

}  // namespace

void HeadlessDesktop::SetScreen(ScreenInfo screen) {
    screen_ = screen;
    FitSurface(true);
}

// --- The player's input ---

bool HeadlessDesktop::TakesInput(const std::string& what, bool underModal) {
    // The reasons are tried in this order, and a refusal is reported as a failure of the test. A
    // modal box counts as open while RunSteps has its entry in open_.
    if (!events_ || !window_.shown)
        Fail(what + ": the main window is not on the screen");
    else if (!underModal && !open_.empty())
        Fail(what + ": the main window takes no input under a box or dialog");
    else
        return true;
    return false;
}

void HeadlessDesktop::Click(Point point) {
    Press(MouseButton::Left, point);
    Release(MouseButton::Left, point);
}

void HeadlessDesktop::Mouse(const BoardMouse& mouse) {
    if (TakesInput("a mouse button")) events_->OnBoardMouse(mouse);
    AfterInput();
}

void HeadlessDesktop::Key(BoardKey key) {
    if (!TakesInput("a key")) return;
    // Shortcuts come before the board: a key bound to a command never reaches OnBoardKey, even
    // when the command is greyed.
    if (const auto command = ShortcutFor(window_.accelerators, key)) {
        if (CommandEnabled(*command)) events_->OnCommand(*command);  // a greyed command swallows its key
    } else {
        events_->OnBoardKey(key);
    }
    AfterInput();
}

void HeadlessDesktop::ChooseMenu(uint16_t command) {
    if (!TakesInput("the menu")) return;
    if (!FindMenuItem(window_.menu, command))
        Fail("no menu item " + std::to_string(command));
    else if (IsMenuCommandEnabled(window_.menu, command))
        events_->OnCommand(command);
    AfterInput();
}

void HeadlessDesktop::ClickToolbar(uint16_t command) {
    if (!TakesInput("the toolbar")) return;
    if (!window_.toolbarShown || !FindToolbarButton(window_.toolbar, command))
        Fail("no toolbar button " + std::to_string(command) + " on the screen");
    else if (const auto sent = ClickToolbarButton(window_.toolbar, command))
        events_->OnCommand(*sent);
    AfterInput();
}

void HeadlessDesktop::PressCloseBox() {
    if (!TakesInput("the close box")) return;
    if (window_.fullScreen)
        Fail("the close box: a full-screen window has no frame");
    else
        events_->OnCloseRequested();
    AfterInput();
}

// The path waits in held_ if a box is open or there is no window yet. Each later AfterInput tries
// again.
void HeadlessDesktop::HandOver(std::string path) {
    held_.push_back(std::move(path));
    AfterInput();
}

void HeadlessDesktop::PressInModeless(int32_t id) {
    // Searched from the newest record back, so with several modeless dialogs open the last one
    // opened gets the press.
    const auto open = std::ranges::find_if(seen_.dialogs.rbegin(), seen_.dialogs.rend(),
                                           [](const Records::Dialog& d) { return !d.modal && d.dialog->open; });
    if (open == seen_.dialogs.rend()) return Fail("no modeless dialog is open");
    const HeadlessDialog& dialog = *open->dialog;
    // IDCANCEL needs no button, as Escape and the close box send it too.
    const HeadlessControl* control = dialog.Find(id);
    if (id != IDCANCEL && !(control && control->IsButton()))
        return Fail("no button " + std::to_string(id) + " in \"" + dialog.caption + "\"");
    // A copy: the program may close the dialog in it.
    if (const std::function<void(int32_t)> command = dialog.command) command(id);
    AfterInput();
}

// Files go first, so work started by opening one is run in the same call. With holdWork_ set, jobs
// wait until the test finishes and delivers them itself.
void HeadlessDesktop::AfterInput() {
    DeliverHeld();
    if (!holdWork_) RunBackgroundWork();
}

void HeadlessDesktop::RunBackgroundWork() {
    // A report may queue new jobs, so both halves repeat until the queue is empty.
    while (!background_.empty()) {
        FinishBackgroundWork();
        DeliverBackgroundReports();
    }
}

void HeadlessDesktop::FinishBackgroundWork() {
    for (Background& job : background_) {
        if (job.finished) continue;
        // Marked before it runs, so a nested call doesn't start the same job twice.
        job.finished = true;
        job.work();
    }
}

void HeadlessDesktop::DeliverBackgroundReports() {
    // Off the queue before it runs: a report may open a box whose script starts more.
    while (!background_.empty() && background_.front().finished) {
        const std::function<void()> done = std::move(background_.front().done);
        background_.pop_front();
        done();
    }
}

size_t HeadlessDesktop::BackgroundWorkWaiting() const {
    return size_t(std::ranges::count_if(background_, [](const Background& job) { return !job.finished; }));
}

void HeadlessDesktop::DeliverHeld() {
    // All three conditions are tested again for each file, because handling one may open a box or
    // change the queue.
    while (events_ && open_.empty() && !held_.empty()) {
        const std::string path = std::move(held_.front());
        // Taken off before the event, so a delivery nested in the handler can't hand over the same
        // file again.
        held_.erase(held_.begin());
        events_->OnFileHandedOver(path);
    }
}

void HeadlessDesktop::PlayerPlaces(const Placement& placement) {
    // The window manager may move the window under a modal box, hence the exception. The program
    // hears of the new placement before any change of board size.
    if (!TakesInput("the window manager", true)) return;
    window_.placement = placement;
    events_->OnPlacementChanged(placement);
    FitSurface(false);
    AfterInput();
}

// --- Time ---

void HeadlessDesktop::StartTimer(int32_t id, int32_t periodMs) {
    // A period of 0 would leave a timer due at the same instant for ever, and AdvanceTime would
    // not end.
    const int32_t period = std::max(periodMs, 1);
    // Starting a running timer replaces it, counting from now. The rising number settles ties:
    // timers due at the same moment tick in the order they were started.
    timers_[id] = Timer{period, now_ + period, timersStarted_++};
}

// Ticks a timer at once without moving the clock, and counts its next period from now. Returns
// false if no such timer runs.
bool HeadlessDesktop::FireTimer(int32_t id) {
    const auto timer = timers_.find(id);
    if (timer == timers_.end()) return false;
    timer->second.due = now_ + timer->second.period;
    if (events_) events_->OnTimer(id);
    AfterInput();
    return true;
}

// Ticks each timer that falls due on the way, earliest first. With one timer of 100 ms started at
// 0, advancing by 250 ticks it at 100 and 200, then leaves the clock at 250 and the timer due at
// 300.
void HeadlessDesktop::AdvanceTime(int64_t milliseconds) {
    const int64_t end = now_ + std::max<int64_t>(milliseconds, 0);
    for (;;) {
        // Looked for again after every tick: a handler may start, stop or restart timers.
        const auto next = std::ranges::min_element(
            timers_, {}, [](const auto& timer) { return std::tie(timer.second.due, timer.second.order); });
        if (next == timers_.end() || next->second.due > end) break;
        now_ = std::max(now_, next->second.due);  // a dialog opened by the tick may have moved time on
        // Moved on before the handler runs, since the handler may stop or restart this timer.
        // Counting from the old due time keeps the ticks evenly spaced even when the clock has run
        // ahead.
        next->second.due += next->second.period;
        if (events_) events_->OnTimer(next->first);
    }
    // A nested advance may already have gone past the end; time must not run back.
    now_ = std::max(now_, end);
    AfterInput();
}

std::string HeadlessDesktop::FormatShortDate(const LocalDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", int(date.day), int(date.month), int(date.year));
    return text;
}

// --- The main window ---

bool HeadlessDesktop::CreateMainWindow(const MainWindowDescription& description, DesktopEvents& events) {
    if (events_) return false;
    events_ = &events;
    static_cast<MainWindowDescription&>(window_) = description;
    window_.placement.normal = OnScreen(description.placement.normal);
    window_.statusTexts.assign(description.statusParts.size(), std::string());
    // Needs the description and placement set above, as the size follows from the frame and the
    // bars.
    const Size board = BoardSize();
    surface_ = Picture::MakeColor(board.cx, board.cy);
    surfaceDpi_ = screen_.dpi;
    return true;
}

void HeadlessDesktop::ShowMainWindow() {
    window_.shown = true;
    // The whole board is owed a first paint, done when the test next asks for the picture.
    AddToUnion(unpainted_, {0, 0, surface_.width, surface_.height});
}

// As the Qt desktop brings a placement onto the screen.
Rect HeadlessDesktop::OnScreen(const Rect& frame) const {
    const Rect area = WorkAreaOf(screen_);
    return BringOntoScreen(frame, {&area, 1}, window_.minimumSize);
}

// What is left of the frame after borders, caption, menu and shown bars. A 400 by 300 frame with
// both bars, a caption of 20 and a menu of 20 leaves 392 by 206 screen pixels, then scaled for the
// dpi. Maximising counts only with a window manager; full screen drops the border and caption but
// keeps the menu.
Size HeadlessDesktop::BoardSize() {
    const bool full = window_.fullScreen;
    Rect frame = window_.placement.normal;
    if (full)
        frame = {0, 0, screen_.width, screen_.height};
    else if (window_.placement.state == ShowState::Maximised && windowManager_)
        frame = WorkAreaOf(screen_);
    const int64_t border = full ? 0 : kFrame;
    // Widened first, so frames with extreme edges can't overflow the subtraction.
    const int64_t width = int64_t(frame.right) - frame.left - 2 * border;
    const int64_t height = int64_t(frame.bottom) - frame.top - 2 * border - (full ? 0 : screen_.captionHeight) -
                           screen_.menuHeight - (window_.toolbarShown ? kToolbarHeight : 0) -
                           (window_.statusBarShown ? kStatusBarHeight : 0);
    return {ToDevice(width, screen_.dpi), ToDevice(height, screen_.dpi)};
}

// To be called after anything that may change the board's size. A new size or dpi discards the old
// picture, so all of it must be painted again; a screen change is reported even when the size
// stays the same.
void HeadlessDesktop::FitSurface(bool screenChanged) {
    if (!events_) return;
    const Size board = BoardSize();
    const bool resized = board.cx != surface_.width || board.cy != surface_.height || surfaceDpi_ != screen_.dpi;
    if (resized) {
        surface_ = Picture::MakeColor(board.cx, board.cy);
        surfaceDpi_ = screen_.dpi;
        unpainted_ = Rect{0, 0, board.cx, board.cy};
    }
    // As a widget not yet shown hears of nothing; the start reads the size.
    if ((resized || screenChanged) && window_.shown) events_->OnBoardResized();
}

// Only notes the area. Updates join into one, clipped to the board, and the program paints them
// together in Board.
void HeadlessDesktop::UpdateBoard(const Rect& area) {
    seen_.updates.push_back(area);
    AddToUnion(unpainted_, Intersection(area, {0, 0, surface_.width, surface_.height}));
}

const Picture& HeadlessDesktop::Board() {
    if (window_.shown && unpainted_) {
        const Rect area = *unpainted_;
        // Cleared before painting, so an update asked for during the paint is kept for the next
        // call.
        unpainted_.reset();
        events_->OnPaintBoard(surface_, {}, area);
    }
    return surface_;
}

// The program's own move, so unlike PlayerPlaces it sends no OnPlacementChanged, though a shown
// window still hears of a new board size.
void HeadlessDesktop::PlaceMainWindow(const Placement& placement) {
    window_.placement = {OnScreen(placement.normal), placement.state};
    FitSurface(false);
}

void HeadlessDesktop::SetStatusText(int32_t part, const std::string& text) {
    if (part < 0 || size_t(part) >= window_.statusTexts.size())
        Fail("no status bar part " + std::to_string(part));
    else
        window_.statusTexts[size_t(part)] = text;
}

void HeadlessDesktop::EnableCommand(uint16_t command, bool enabled) {
    bool changes = false;
    if (MenuItem* item = FindMenuItem(window_.menu, command)) {
        // Compared before the state is set, or no call would seem to change anything. Calls that
        // change neither menu nor toolbar are counted, so a test can spot needless ones.
        changes = IsMenuCommandEnabled(window_.menu, command) != enabled;
        item->grayed = !enabled;
    }
    if (FindToolbarButton(window_.toolbar, command))
        changes |= IsToolbarButtonEnabled(window_.toolbar, command) != enabled;
    EnableToolbarButton(window_.toolbar, command, enabled);
    if (!changes) ++seen_.commandsAsAsked;
}

void HeadlessDesktop::CheckMenuItem(uint16_t command, bool checked) {
    MenuItem* item = FindMenuItem(window_.menu, command);
    if (!item || item->checked == checked) ++seen_.commandsAsAsked;
    if (item) item->checked = checked;
}

void HeadlessDesktop::PressToolbarButton(uint16_t command, bool pressed) {
    CheckToolbarButton(window_.toolbar, command, pressed);
}

bool HeadlessDesktop::MenuItemChecked(uint16_t command) const {
    const MenuItem* item = FindMenuItem(window_.menu, command);
    return item && item->checked;
}

bool HeadlessDesktop::CommandEnabled(uint16_t command) const {
    // The menu decides when a command is in both places. One in neither has nothing to grey it, so
    // its shortcut works.
    if (FindMenuItem(window_.menu, command)) return IsMenuCommandEnabled(window_.menu, command);
    if (FindToolbarButton(window_.toolbar, command)) return IsToolbarButtonEnabled(window_.toolbar, command);
    return true;
}

// --- Boxes and dialogs ---

std::optional<HeadlessDesktop::Answer> HeadlessDesktop::Take(Answer::Kind kind, const std::string& what) {
    if (answers_.empty()) {
        Fail("no answer queued for " + what);
    } else if (answers_.front().kind != kind) {
        // The answer stays in the queue, so a later request of its kind can still take it.
        Fail("the answer queued next is not for " + what);
    } else {
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    return std::nullopt;
}

// Plays the steps until the program quits, the dialog ends or none are left. Quitting outranks the
// dialog's own end, even if one step caused both.
HeadlessDesktop::Ending HeadlessDesktop::RunSteps(const std::vector<Step>& steps, HeadlessDialog* dialog,
                                                  const DialogHandler* handler) {
    bool quit = false;
    // Quit reaches this local flag through open_, so the entry must be gone before the function
    // returns. The entry also marks a modal box as open.
    open_.push_back(&quit);
    size_t next = 0;
    while (!quit && !(dialog && dialog->ended) && next < steps.size()) Perform(steps[next++], dialog, handler);
    open_.pop_back();
    if (quit) return Ending::Quit;
    if (!dialog || !dialog->ended) return Ending::RanOut;
    if (next < steps.size()) Fail("\"" + dialog->caption + "\" closed with steps of its script left");
    return Ending::ByItself;
}

void HeadlessDesktop::Perform(const Step& step, HeadlessDialog* dialog, const DialogHandler* handler) {
    using Kind = Step::Kind;
    // These three kinds also work in a message box; the rest need a dialog's controls.
    if (step.kind == Kind::Advance) return AdvanceTime(step.milliseconds);
    if (step.kind == Kind::Fire) return void(FireTimer(step.id));
    if (step.kind == Kind::Call) return step.call ? step.call() : void();
    if (!dialog) return Fail("a box has no controls to work");
    const std::string where = " in \"" + dialog->caption + "\"";
    int32_t command = IDCANCEL;  // Escape, and the close box
    HeadlessControl* control = dialog->Find(step.id);
    switch (step.kind) {
        case Kind::Type:
            if (!control || control->made.kind != ControlClass::Edit || (control->made.style & ES_READONLY))
                return Fail("no field " + std::to_string(step.id) + " to type into" + where);
            // Typing replaces selected text and otherwise adds to the end. In a number field "12"
            // followed by "a5" becomes "125", or "5" if the "12" was selected.
            control->text = control->selected ? step.text : control->text + step.text;
            control->selected = false;
            if (control->made.style & ES_NUMBER)
                std::erase_if(control->text, [](char c) { return c < '0' || c > '9'; });
            return;
        case Kind::Press:
            if (!control || !control->IsButton()) return Fail("no button " + std::to_string(step.id) + where);
            // The box is toggled before the command is sent, so the handler reads the new state.
            if (control->IsCheckBox()) control->checked = !control->checked;
            command = step.id;
            break;
        case Kind::Close:
            if (!(dialog->style & WS_SYSMENU)) return Fail("no close box" + where);
            break;
        default: break;
    }
    if (handler && handler->command) handler->command(*dialog, command);
}

// The dialog is recorded before its answer is taken, so it is seen even if none was queued. Then
// init fills the controls, and the steps work on them.
int32_t HeadlessDesktop::RunDialog(const DialogTemplate& made, const DialogHandler& handler) {
    auto dialog = std::make_shared<HeadlessDialog>(made);
    seen_.dialogs.push_back({dialog, true});
    const std::string what = "the dialog \"" + made.caption + "\"";
    const std::optional<Answer> answer = Take(Answer::Kind::Dialog, what);
    if (handler.init) handler.init(*dialog);
    const Ending ending = RunSteps(answer ? answer->steps : std::vector<Step>(), dialog.get(), &handler);
    if (ending == Ending::RanOut && answer) Fail("the steps ran out while " + what + " was still open");
    // A quit or a script that ran out counts as a cancel, so there is always a result to return
    // below.
    if (ending != Ending::ByItself) dialog->ended = IDCANCEL;
    dialog->open = false;
    return *dialog->ended;
}

std::unique_ptr<ModelessDialog> HeadlessDesktop::OpenModeless(const DialogTemplate& made) {
    // Not entered in open_, so the main window still takes input while this dialog is open.
    auto dialog = std::make_shared<HeadlessDialog>(made);
    seen_.dialogs.push_back({dialog, false});
    return std::make_unique<HeadlessModeless>(std::move(dialog));
}

int32_t HeadlessDesktop::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    seen_.boxes.push_back({text, caption, flags, 0});
    const size_t record = seen_.boxes.size() - 1;  // a box opened under this one moves the records
    // What the box returns without a usable answer: Cancel where it has that button, else OK. It
    // also settles which buttons exist, so IDCANCEL queued for a plain OK box is reported and
    // becomes IDOK.
    const int32_t escape = (flags & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK;
    const std::optional<Answer> answer = Take(Answer::Kind::MessageBox, "the box \"" + text + "\"");
    int32_t button = escape;
    if (answer && RunSteps(answer->steps, nullptr, nullptr) != Ending::Quit) button = answer->button;
    if (button != IDOK && button != escape) {
        Fail("the box \"" + text + "\" has no button " + std::to_string(button));
        button = escape;
    }
    seen_.boxes[record].answer = button;
    return button;
}

std::optional<std::string> HeadlessDesktop::FileName(const FileDialogRequest& request, bool save) {
    seen_.fileDialogs.push_back({request, save});
    const auto answer =
        Take(save ? Answer::Kind::SaveFile : Answer::Kind::OpenFile, save ? "a save dialog" : "an open dialog");
    // An answer without a path is the player cancelling. The default extension is added when
    // opening as well as saving.
    if (!answer || !answer->path) return std::nullopt;
    return WithDefaultExtension(*answer->path, request.defaultExtension);
}

std::optional<ColorDialogResult> HeadlessDesktop::ChooseColor(const ColorDialogRequest& request) {
    seen_.colorDialogs.push_back(request);
    const auto answer = Take(Answer::Kind::Color, "a colour dialog");
    return answer ? answer->color : std::nullopt;
}

// --- Sound, the running copy, the loop ---

bool HeadlessDesktop::PlaySound(std::span<const uint8_t> wave) {
    // Only data that parses as a wave is recorded; the rest is refused as unplayable.
    if (!ParseWave(wave)) return false;
    seen_.sounds.emplace_back(wave.begin(), wave.end());
    return true;
}

bool HeadlessDesktop::ActivateRunningCopy(std::string_view windowClass, std::string_view fileToOpen) {
    if (std::ranges::find(runningCopies_, windowClass) == runningCopies_.end()) return false;
    seen_.activations.push_back({std::string(windowClass), std::string(fileToOpen)});
    return true;
}

int32_t HeadlessDesktop::Run() {
    quitCode_.reset();  // as in Qt, a quit before the loop runs does nothing
    // Files and jobs waiting from the start are dealt with before the first step of the script.
    AfterInput();
    while (!quitCode_ && !script_.empty()) {
        const std::function<void()> step = std::move(script_.front());
        script_.pop_front();
        step();
        AfterInput();
    }
    if (quitCode_) return *quitCode_;
    Fail("the script ran out before the program quit");
    return -1;
}

// Only sets flags: each open box stops before its next step, innermost first, and Run then returns
// the code. If called twice, the later code wins, while seen_ keeps both.
void HeadlessDesktop::Quit(int32_t code) {
    seen_.quits.push_back(code);
    quitCode_ = code;
    for (bool* quit : open_) *quit = true;
}
