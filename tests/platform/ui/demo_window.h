// A small main window that uses every window service the game needs, for
// the backend tests: each backend's suite drives it and reads back what
// its procedure saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

// Templates in our own format, as the game's resources will hold them.
extern const char* const kDemoMenuTemplate;
extern const char* const kDemoAcceleratorTemplate;
extern const char* const kDemoNumberDialogTemplate;    // edit 131, OK 1, Cancel 2
extern const char* const kDemoStubbornDialogTemplate;  // OK 1 only; ignores Escape

constexpr uint16_t kDemoCommandNew = 100;
constexpr uint16_t kDemoCommandAskNumber = 102;
constexpr uint16_t kDemoCommandLoad = 103;
constexpr uint16_t kDemoCommandUndo = 108;
constexpr uint16_t kDemoCommandHint = 109;
constexpr uint16_t kDemoCommandDemo = 105;
constexpr uint16_t kDemoCommandAbout = 116;
constexpr uint16_t kDemoCommandAsk = 117;  // a message box
constexpr uint16_t kDemoCommandSound = 40002;
constexpr uintptr_t kDemoClockTimer = 1;
constexpr int32_t kDemoMinWidth = 601;
constexpr uint32_t kDemoPaintColor = 0xFF0000;
constexpr Rect kDemoPaintRect{10, 10, 20, 20};

class DemoWindow {
public:
    // Registers the class, creates the window with its menu and bars, and
    // shows it at 100, 100, 640 x 480; window() is null when that failed.
    explicit DemoWindow(Ui& ui);

    Window* window() const { return window_; }
    Window* toolbar() const { return toolbar_; }
    Window* statusBar() const { return statusBar_; }
    const AcceleratorTable& accelerators() const { return accelerators_; }

    // What the procedure saw, in order.
    std::vector<uint16_t> commands;
    std::vector<uintptr_t> timerTicks;
    std::vector<std::string> paintEvents;  // "erase" and "paint"
    std::vector<uintptr_t> tooltipRequests;
    std::vector<Size> sizes;  // WM_SIZE client sizes
    std::vector<std::string> filesOpened;
    int32_t numberEntered = -1;  // from the number dialog's OK
    intptr_t lastDialogResult = 0;
    int32_t lastMessageBoxResult = 0;
    bool soundOn = true;
    bool destroyed = false;

private:
    LRESULT Procedure(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
    void OnCommand(uint16_t id);

    Ui& ui_;
    Window* window_ = nullptr;
    Window* toolbar_ = nullptr;
    Window* statusBar_ = nullptr;
    AcceleratorTable accelerators_;
};
