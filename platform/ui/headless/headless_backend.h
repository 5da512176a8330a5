// A backend with no display, for tests and the command-line tool.
//
// Fixed metrics: every character (UTF-8 code point) is 6 px wide and 13 px
// high in every font, so the dialog base units are 6 x 13; the screen is
// 1024 x 768 at 96 dpi unless set; caption and menu bar are 19 px; an overlapped
// window's frame is 4 px on each side plus the caption (and menu), a
// pop-up's border 1 px; toolbar 26 px, status bar 20 px; a control's client
// width is its width less 2 px of border on each side.
//
// Time stands still until the test moves it (AdvanceClock). Each message
// box, dialog, file or colour dialog takes the next scripted answer; when
// none is queued, or it is for the wrong kind of box, or the script runs
// out while the dialog is still open, a failure is recorded (Failures())
// and the box is ended with IDCANCEL / no result, so the test never hangs.
// A wait for events after a box or common dialog was answered, and before
// the call that opened it returned, is a failure too: on a desktop that
// wait lasts until the user happens to move the mouse.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/backend.h"

// One step of a scripted answer, taken one per wait of the modal loop.
struct ScriptStep {
    enum class Kind { Advance, Type, Press, Escape, Close, Key } kind = Kind::Press;
    int32_t id = 0;            // Type / Press: the control; Key: the virtual key
    std::string text;          // Type
    int64_t milliseconds = 0;  // Advance

    static ScriptStep AdvanceClock(int64_t ms) { return {Kind::Advance, 0, {}, ms}; }
    static ScriptStep TypeText(int32_t id, std::string text) { return {Kind::Type, id, std::move(text), 0}; }
    static ScriptStep PressButton(int32_t id) { return {Kind::Press, id, {}, 0}; }  // also ticks a check box
    static ScriptStep PressEscape() { return {Kind::Escape, 0, {}, 0}; }
    static ScriptStep PressClose() { return {Kind::Close, 0, {}, 0}; }
};

struct ScriptedAnswer {
    enum class Kind { MessageBox, Dialog, OpenFile, SaveFile, Color } kind = Kind::Dialog;
    std::vector<ScriptStep> steps;           // dialogs; message boxes may advance the clock first
    int32_t button = IDOK;                   // message boxes
    std::optional<std::string> path;         // file dialogs; nothing = cancelled
    std::optional<ColorDialogResult> color;  // colour dialog; nothing = cancelled
};

struct RecordedMessageBox {
    MessageBoxRequest request;
    int32_t answer = 0;
};

struct RecordedFileDialog {
    FileDialogRequest request;
    bool save = false;
};

struct FakeRunningWindow {
    std::string className;
    std::string title;
    bool restored = false;
    bool foreground = false;
    std::vector<std::string> filesHanded;  // in the order they came
};

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();

    // --- What the test sets up ---
    void QueueAnswer(ScriptedAnswer answer) { answers_.push_back(std::move(answer)); }
    void AnswerMessageBox(int32_t button, std::vector<ScriptStep> before = {});
    void AnswerDialog(std::vector<ScriptStep> steps);
    // Moves the clock; due timers fire at the next message wait.
    void AdvanceClock(int64_t milliseconds) { now_ += milliseconds; }
    void SetScreen(ScreenInfo screen) { screen_ = screen; }
    void SetCursorPosition(Point point) { cursor_ = point; }
    void SetToday(LocalDate date) { today_ = date; }
    void AddRunningWindow(std::string className, std::string title);
    // As on a desktop with no window manager: a top-level window shown
    // maximised keeps its restored size, and the backend reports that size.
    void RunWithoutWindowManager() { windowManager_ = false; }

    // --- What the test reads ---
    const std::vector<std::string>& Failures() const { return failures_; }
    const std::vector<RecordedMessageBox>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<std::string>& DialogsShown() const { return dialogsShown_; }  // captions
    const std::vector<RecordedFileDialog>& FileDialogs() const { return fileDialogs_; }
    const std::vector<ColorDialogRequest>& ColorDialogs() const { return colorDialogs_; }
    const std::vector<WaveSound>& SoundsPlayed() const { return soundsPlayed_; }
    int32_t SoundStops() const { return soundStops_; }
    std::vector<int32_t> CursorsShown() const { return cursorsShown_; }
    const std::vector<FakeRunningWindow>& RunningWindows() const { return running_; }
    size_t AnswersLeft() const { return answers_.size(); }
    // What each surface change reported as drawn, in order; the test may clear it.
    std::vector<Rect>& SurfaceChanges() { return surfaceChanges_; }

    // --- Backend ---
    void Attach(Ui& ui) override { ui_ = &ui; }
    int64_t NowMs() override { return now_; }
    bool WaitForEvents(std::optional<int64_t> deadlineMs) override;
    void WindowChanged(Window& window, WindowChange change) override;
    FrameInsets FrameFor(uint32_t style, bool hasMenu) override;
    int32_t BarHeight(WindowKind bar) override;
    ScreenInfo Screen() override { return screen_; }
    std::vector<Rect> OtherWorkAreas() override { return {}; }
    Point CursorPosition() override { return cursor_; }
    Size MeasureText(FontRole font, std::string_view text) override;
    FontMetrics DialogFont(const std::string& faceName, int32_t points) override;
    int32_t ControlClientWidth(const Control& control) override;
    void OpenMessageBox(const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer) override;
    void OpenFileDialog(Window* owner, const FileDialogRequest& request, bool save,
                        std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer) override;
    void OpenColorDialog(Window* owner, const ColorDialogRequest& request,
                         std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer) override;
    void ShowCursorShape(int32_t cursorId) override { cursorsShown_.push_back(cursorId); }
    void PlayWave(const WaveSound& sound) override { soundsPlayed_.push_back(sound); }
    void StopSound() override { ++soundStops_; }
    LocalDate Today() override { return today_; }
    std::string FormatShortDate(const LocalDate& date) override;  // "dd.mm.yyyy"
    bool ActivateRunningCopy(std::string_view className, std::string_view title, std::string_view fileToOpen) override;

    static constexpr int32_t kCharWidth = 6;
    static constexpr int32_t kCharHeight = 13;

private:
    // A box or dialog waiting for its script.
    struct Open {
        Window* dialog = nullptr;  // for dialogs
        std::vector<ScriptStep> steps;
        size_t next = 0;
        std::function<void()> finish;   // message boxes and common dialogs: answers at the end
        std::function<void()> giveUp;   // ends it when the script fails
        std::function<bool()> awaited;  // the Ui still waits in the call that opened it
    };
    std::optional<ScriptedAnswer> TakeAnswer(ScriptedAnswer::Kind kind, const std::string& what);
    void Fail(std::string message) { failures_.push_back(std::move(message)); }
    bool RunStep(Open& open);

    Ui* ui_ = nullptr;
    int64_t now_ = 0;
    ScreenInfo screen_{1024, 768, 19, 19, 3, {0, 24, 1024, 768}};  // a panel along the top
    Point cursor_{512, 384};
    LocalDate today_{2000, 1, 1};
    std::deque<ScriptedAnswer> answers_;
    std::vector<Open> open_;  // innermost last
    // Answered boxes and common dialogs, while the calls that opened them have not returned.
    std::vector<std::function<bool()>> answered_;
    std::vector<std::string> failures_;
    std::vector<RecordedMessageBox> messageBoxes_;
    std::vector<std::string> dialogsShown_;
    std::vector<RecordedFileDialog> fileDialogs_;
    std::vector<ColorDialogRequest> colorDialogs_;
    std::vector<WaveSound> soundsPlayed_;
    int32_t soundStops_ = 0;
    std::vector<int32_t> cursorsShown_;
    std::vector<FakeRunningWindow> running_;
    std::vector<Rect> surfaceChanges_;
    bool windowManager_ = true;
};
