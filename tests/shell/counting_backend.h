// The headless backend behind a counter of the window changes the Ui
// reports, so a test can tell that nothing was sent when nothing changed.
#pragma once

#include <map>

#include "platform/ui/headless/headless_backend.h"

// Stands between the Ui and a HeadlessBackend, counting the window changes by kind while the inner
// backend does the work. Each call is handed on with its arguments and its result returned as it
// came, so a window behaves as it would on the inner backend alone. A test reads Count before and
// after a step and compares the two.
class CountingBackend final : public Backend {
public:
    // Keeps a reference, so the inner backend must outlive this one.
    explicit CountingBackend(HeadlessBackend& inner) : inner_(inner) {}

    // Looks the kind up without adding it, which keeps the method const; a kind not yet reported
    // counts as 0.
    int Count(WindowChange change) const {
        const auto found = counts_.find(change);
        return found == counts_.end() ? 0 : found->second;
    }

    void WindowChanged(Window& window, WindowChange change) override {
        // Counted before it is handed on, so the figure already includes this change while the
        // inner backend deals with it.
        ++counts_[change];
        inner_.WindowChanged(window, change);
    }

    // The inner backend gets the Ui itself, so what it calls there does not pass through this
    // class.
    void Attach(Ui& ui) override { inner_.Attach(ui); }
    int64_t NowMs() override { return inner_.NowMs(); }
    bool WaitForEvents(std::optional<int64_t> deadlineMs) override { return inner_.WaitForEvents(deadlineMs); }
    FrameInsets FrameFor(uint32_t style, bool hasMenu) override { return inner_.FrameFor(style, hasMenu); }
    int32_t BarHeight(WindowKind bar) override { return inner_.BarHeight(bar); }
    ScreenInfo Screen() override { return inner_.Screen(); }
    Point CursorPosition() override { return inner_.CursorPosition(); }
    Size MeasureText(FontRole font, std::string_view text) override { return inner_.MeasureText(font, text); }
    FontMetrics DialogFont(const std::string& faceName, int32_t points) override {
        return inner_.DialogFont(faceName, points);
    }
    int32_t ControlClientWidth(const Control& control) override { return inner_.ControlClientWidth(control); }
    void OpenMessageBox(const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer) override {
        // The answer is moved on, so this class keeps no share in it.
        inner_.OpenMessageBox(request, std::move(answer));
    }
    void OpenFileDialog(Window* owner, const FileDialogRequest& request, bool save,
                        std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer) override {
        inner_.OpenFileDialog(owner, request, save, std::move(answer));
    }
    void OpenColorDialog(Window* owner, const ColorDialogRequest& request,
                         std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer) override {
        inner_.OpenColorDialog(owner, request, std::move(answer));
    }
    void ShowCursorShape(int32_t cursorId) override { inner_.ShowCursorShape(cursorId); }
    void PlayWave(const WaveSound& sound) override { inner_.PlayWave(sound); }
    void StopSound() override { inner_.StopSound(); }
    LocalDate Today() override { return inner_.Today(); }
    std::string FormatShortDate(const LocalDate& date) override { return inner_.FormatShortDate(date); }
    bool ActivateRunningCopy(std::string_view className, std::string_view title, std::string_view fileToOpen) override {
        return inner_.ActivateRunningCopy(className, title, fileToOpen);
    }

private:
    HeadlessBackend& inner_;
    // Totals over all windows since construction; nothing sets them back.
    std::map<WindowChange, int> counts_;
};
