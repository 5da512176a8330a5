// The desktop with no display, for whole-program tests: the main window is
// data a test reads, the player's input is the test's calls (each returns
// once the program has handled it), and boxes and dialogs take their
// answers from a queue the test fills.
//
// Fixed metrics: every character 6 x 13 px; the screen 1024 x 768 at 96 dpi
// with a 24 px panel along the top unless set; caption and menu bar 19 px,
// the frame 4 px each side (none in full screen), toolbar 26 px, status bar
// 20 px. The board is the frame less all that is shown, in device pixels.
//
// Work run in the background runs on the test's thread: by default that of
// an input runs, and reports back, once the input is handled; held, it
// waits for FinishBackgroundWork, and its report for DeliverBackgroundReports.
//
// Time stands still until the test moves it. A box or dialog takes the next
// answer and runs its steps; when none is queued, it is for another kind, or
// the steps run out with a dialog still open, a failure is recorded and it
// ends as Escape would end it, so a test never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "tests/headless/headless_dialog.h"

// The main window as the player sees it: what it was made from, as the
// program's calls changed it (menu states, toolbar looks, placement, bars shown).
struct HeadlessMainWindow : MainWindowDescription {
    bool shown = false;
    bool fullScreen = false;
    bool busy = false;
    std::vector<std::string> statusTexts;  // one for each part
    AccessibleParts accessible;
    std::string boardText;  // drawn over the board's pixels, which do not hold it
};

class HeadlessDesktop final : public Desktop {
public:
    // What the player does while a box or dialog is open, one step at a time.
    struct Step {
        enum class Kind { Type, Press, Escape, Close, Advance, Fire, Call } kind = Kind::Press;
        int32_t id = 0;                // Type, Press: the control; Fire: the timer
        std::string text{};            // Type: replaces the field's text
        int64_t milliseconds = 0;      // Advance
        std::function<void()> call{};  // Call: anything else, such as reading the open dialog

        static Step Type(int32_t id, std::string text) {
            return {.kind = Kind::Type, .id = id, .text = std::move(text)};
        }
        static Step Press(int32_t id) { return {.kind = Kind::Press, .id = id}; }  // also ticks a check box
        static Step Escape() { return {.kind = Kind::Escape}; }
        static Step Close() { return {.kind = Kind::Close}; }
        static Step Advance(int64_t ms) { return {.kind = Kind::Advance, .milliseconds = ms}; }
        static Step Fire(int32_t timer) { return {.kind = Kind::Fire, .id = timer}; }
        static Step Call(std::function<void()> call) { return {.kind = Kind::Call, .call = std::move(call)}; }
    };
    struct Answer {
        enum class Kind { MessageBox, Dialog, OpenFile, SaveFile, Color } kind = Kind::Dialog;
        std::vector<Step> steps{};  // taken while it is open; a box answers after them
        int32_t button = IDOK;
        std::optional<std::string> path{};  // nothing: cancelled
        std::optional<ColorDialogResult> color{};
    };
    // Everything the program showed, played or did wrong, in order.
    struct Records {
        std::vector<std::string> failures;
        struct Box {
            std::string text, caption;
            uint32_t flags = 0;
            int32_t answer = 0;
        };
        std::vector<Box> boxes;
        struct Dialog {
            std::shared_ptr<const HeadlessDialog> dialog;  // its controls stay readable after it closed
            bool modal = true;
        };
        std::vector<Dialog> dialogs;
        struct File {
            FileDialogRequest request;
            bool save = false;
        };
        std::vector<File> fileDialogs;
        std::vector<ColorDialogRequest> colorDialogs;
        std::vector<std::vector<uint8_t>> sounds;
        int32_t soundStops = 0;
        std::vector<std::pair<std::string, std::string>> activations;  // the running copy's class, the file
        std::vector<Rect> updates;    // UpdateBoard's rectangles as asked; the test may clear them
        int32_t commandsAsAsked = 0;  // EnableCommand and CheckMenuItem calls that changed nothing shown
        std::vector<int32_t> quits;   // Quit's codes, in or out of Run
    };

    // --- What the test sets up ---
    void AnswerMessageBox(int32_t button, std::vector<Step> before = {}) {
        Queue({.kind = Answer::Kind::MessageBox, .steps = std::move(before), .button = button});
    }
    void AnswerDialog(std::vector<Step> steps) { Queue({.kind = Answer::Kind::Dialog, .steps = std::move(steps)}); }
    void AnswerOpenFile(std::optional<std::string> path) { Queue({.kind = Answer::Kind::OpenFile, .path = path}); }
    void AnswerSaveFile(std::optional<std::string> path) { Queue({.kind = Answer::Kind::SaveFile, .path = path}); }
    void AnswerColor(std::optional<ColorDialogResult> color) { Queue({.kind = Answer::Kind::Color, .color = color}); }
    void SetScreen(ScreenInfo screen);  // the board hears of it
    void SetToday(LocalDate date) { today_ = date; }
    void SetDocumentsFolder(std::string folder) { documentsFolder_ = std::move(folder); }
    void AddRunningCopy(std::string windowClass) { runningCopies_.push_back(std::move(windowClass)); }
    // As on a desktop with no window manager: a window shown maximised keeps its restored size.
    void RunWithoutWindowManager() { windowManager_ = false; }
    void Then(std::function<void()> step) { script_.push_back(std::move(step)); }  // a step of Run's script

    // --- The player's input, each handled when it returns; the main window takes none under a box ---
    void Click(Point point);  // device pixels in the board
    void Press(MouseButton button, Point point) { Mouse({button, MouseAction::Press, point}); }
    void Release(MouseButton button, Point point) { Mouse({button, MouseAction::Release, point}); }
    void Key(BoardKey key);  // a shortcut's command only while enabled; any other key is the board's
    void ChooseMenu(uint16_t command);
    void ClickToolbar(uint16_t command);
    void PressCloseBox();
    // A button of the modeless dialog opened last that is still open;
    // IDCANCEL is also its Escape.
    void PressInModeless(int32_t id);
    // A file a later start hands over; held while a box or dialog is open,
    // delivered once the input that opened it is handled.
    void HandOver(std::string path);
    // The window manager's doing, in screen pixels: the program hears of the
    // placement, then of the board if its size changed.
    void Resize(Size frame) { PlayerPlaces({{Left(), Top(), Left() + frame.cx, Top() + frame.cy}, ShowState::Normal}); }
    void Move(Point to) { PlayerPlaces({{to.x, to.y, to.x + Width(), to.y + Height()}, window_.placement.state}); }
    void Maximise() { PlayerPlaces({window_.placement.normal, ShowState::Maximised}); }
    void Restore() { PlayerPlaces({window_.placement.normal, ShowState::Normal}); }
    void Minimise() { PlayerPlaces({window_.placement.normal, ShowState::Minimised}); }
    bool FireTimer(int32_t id);              // false: not running
    void AdvanceTime(int64_t milliseconds);  // every tick due on the way, in time order

    // --- Work off the loop, stepped by the test ---
    void HoldBackgroundWork() { holdWork_ = true; }
    void FinishBackgroundWork();      // every waiting work runs; its report waits
    void DeliverBackgroundReports();  // the reports of the work finished, in order
    void RunBackgroundWork();         // both, until none is left, as after an input
    size_t BackgroundWorkWaiting() const;

    // --- What the test reads ---
    const HeadlessMainWindow& Window() const { return window_; }
    // The board after painting what was asked since the last look: one
    // OnPaintBoard over the union of the rectangles.
    const Picture& Board();
    Records& Seen() { return seen_; }
    int64_t Now() const { return now_; }
    size_t AnswersLeft() const { return answers_.size(); }

    // --- Desktop ---
    ScreenInfo Screen() override { return screen_; }
    bool CreateMainWindow(const MainWindowDescription& description, DesktopEvents& events) override;
    void ShowMainWindow() override;
    Size BoardSize() override;
    int32_t BoardDpi() override { return screen_.dpi; }
    void UpdateBoard(const Rect& area) override;
    void SetBoardAccessible(AccessibleParts parts) override { window_.accessible = std::move(parts); }
    void SetBoardText(const std::string& text) override { window_.boardText = text; }
    Placement MainWindowPlacement() override { return window_.placement; }
    void PlaceMainWindow(const Placement& placement) override;
    void SetFullScreen(bool on) override { Relayout(window_.fullScreen, on); }
    void ShowToolbar(bool shown) override { Relayout(window_.toolbarShown, shown); }
    void ShowStatusBar(bool shown) override { Relayout(window_.statusBarShown, shown); }
    void SetStatusText(int32_t part, const std::string& text) override;
    int32_t StatusTextWidth(std::string_view text) override { return HeadlessTextWidth(text); }
    void EnableCommand(uint16_t command, bool enabled) override;
    void CheckMenuItem(uint16_t command, bool checked) override;
    bool CommandEnabled(uint16_t command) const override;  // by its menu item, else its toolbar button
    bool MenuItemChecked(uint16_t command) const override;
    void PressToolbarButton(uint16_t command, bool pressed) override;
    void SetBusy(bool busy) override { window_.busy = busy; }
    void StartTimer(int32_t id, int32_t periodMs) override;
    void StopTimer(int32_t id) override { timers_.erase(id); }
    bool TimerRunning(int32_t id) const override { return timers_.contains(id); }
    LocalDate Today() override { return today_; }
    std::string FormatShortDate(const LocalDate& date) override;  // "dd.mm.yyyy"
    int32_t RunDialog(const DialogTemplate& dialog, const DialogHandler& handler) override;
    std::unique_ptr<ModelessDialog> OpenModeless(const DialogTemplate& dialog) override;
    int32_t MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
    std::optional<std::string> OpenFileName(const FileDialogRequest& request) override {
        return FileName(request, false);
    }
    std::optional<std::string> SaveFileName(const FileDialogRequest& request) override {
        return FileName(request, true);
    }
    std::string DocumentsFolder() override { return documentsFolder_; }
    std::optional<ColorDialogResult> ChooseColor(const ColorDialogRequest& request) override;
    void RunInBackground(std::function<void()> work, std::function<void()> done) override {
        background_.push_back({std::move(work), std::move(done)});
    }
    bool PlaySound(std::span<const uint8_t> wave) override;
    void StopSound() override { ++seen_.soundStops; }
    bool ActivateRunningCopy(std::string_view windowClass, std::string_view fileToOpen) override;
    // Plays the script until Quit; a script that runs out first is a failure, and -1.
    int32_t Run() override;
    void Quit(int32_t code) override;  // ends the boxes and dialogs open too

private:
    struct Timer {
        int32_t period = 1;
        int64_t due = 0;
        uint64_t order = 0;  // ties fall to the timer started first
    };
    enum class Ending { ByItself, RanOut, Quit };
    struct Background {
        std::function<void()> work;
        std::function<void()> done;
        bool finished = false;
    };

    void Queue(Answer answer) { answers_.push_back(std::move(answer)); }
    std::optional<Answer> Take(Answer::Kind kind, const std::string& what);
    Ending RunSteps(const std::vector<Step>& steps, HeadlessDialog* dialog, const DialogHandler* handler);
    void Perform(const Step& step, HeadlessDialog* dialog, const DialogHandler* handler);
    std::optional<std::string> FileName(const FileDialogRequest& request, bool save);
    bool TakesInput(const std::string& what, bool underModal = false);
    void Mouse(const BoardMouse& mouse);
    void PlayerPlaces(const Placement& placement);
    Rect OnScreen(const Rect& frame) const;
    // After an input: the files held, then the work it started unless held.
    void AfterInput();
    void DeliverHeld();
    void FitSurface(bool screenChanged);  // the board hears when its size or density changed
    void Relayout(bool& part, bool shown) {
        part = shown;
        FitSurface(false);
    }
    void Fail(std::string message) { seen_.failures.push_back(std::move(message)); }
    int32_t Left() const { return window_.placement.normal.left; }
    int32_t Top() const { return window_.placement.normal.top; }
    int32_t Width() const { return window_.placement.normal.right - Left(); }
    int32_t Height() const { return window_.placement.normal.bottom - Top(); }

    DesktopEvents* events_ = nullptr;
    HeadlessMainWindow window_;
    ScreenInfo screen_{1024, 768, {0, 24, 1024, 768}, 19, 19, 3, kScreenDpi};
    bool windowManager_ = true;
    Picture surface_;
    int32_t surfaceDpi_ = 0;
    std::optional<Rect> unpainted_;
    int64_t now_ = 0;
    uint64_t timersStarted_ = 0;
    std::map<int32_t, Timer> timers_;
    LocalDate today_{2000, 1, 1};
    std::string documentsFolder_ = "/home/player/Documents";
    std::deque<Answer> answers_;
    std::vector<bool*> open_;  // the boxes and dialogs open, innermost last; Quit sets each
    std::vector<std::string> held_;
    std::deque<Background> background_;
    bool holdWork_ = false;
    std::deque<std::function<void()>> script_;
    std::optional<int32_t> quitCode_;
    std::vector<std::string> runningCopies_;
    Records seen_;
};
