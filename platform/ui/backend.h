// What differs between showing the program on a real desktop and running it
// in memory. The shared code (Ui) keeps every window's state and the message
// rules; a backend shows that state, measures text, answers boxes and
// dialogs, and feeds the user's input back through Ui's On... calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/local_date.h"
#include "platform/ui/wave.h"
#include "platform/ui/win_types.h"
#include "platform/ui/window.h"

class Ui;

// What changed in a window, so a backend redraws only that part.
enum class WindowChange {
    Created,    // a window, bar or dialog exists now (a modal dialog starts its loop next)
    Destroyed,  // it is gone from the screen; the Window stays readable until the call returns
    Shown,      // showCmd changed (hidden, normal, minimised, maximised)
    Geometry,   // windowRect or client size changed
    Style,
    Title,
    Menu,        // an item's state, or the whole menu
    Toolbar,     // a button's state
    StatusBar,   // parts or texts
    Surface,     // the program drew on the client surface, inside ownDc.touched
    Controls,    // a dialog control's text, check, progress or list changed
    Capture,     // the mouse capture moved to or from this window
    Accessible,  // the parts a screen reader is told of (a top-level window's)
};

// The answer to a box or common dialog that a modal loop waits for. The
// backend sets value and then done, from inside WaitForEvents; the Ui
// keeps its own reference, so the backend may hold this past the loop.
template <class T>
struct ModalAnswer {
    bool done = false;
    T value{};
};

struct MessageBoxRequest {
    Window* owner = nullptr;  // may be null
    std::string text;         // UTF-8
    std::string caption;
    uint32_t flags = 0;  // MB_OK / MB_OKCANCEL with an MB_ICON* value
};

enum class FontRole {
    Dialog,  // the dialog font, also used by the controls in dialogs
    StatusBar,
};

struct FontMetrics {
    int32_t alphabetWidth = 0;  // width of "A".."Z" followed by "a".."z"
    int32_t height = 0;
};

struct ScreenInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t captionHeight = 0;  // SM_CYCAPTION
    int32_t menuHeight = 0;     // SM_CYMENU
    int32_t mouseButtons = 0;   // SM_CMOUSEBUTTONS
    // The screen less the desktop's panels and docks; empty: the whole screen.
    Rect workArea;
    // Device pixels per 96 screen pixels, for the client areas of new windows.
    int32_t dpi = kScreenDpi;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Called once by Ui's constructor; input goes back through this Ui.
    virtual void Attach(Ui& ui) = 0;

    // Milliseconds on a clock that never goes back; timers run on it.
    virtual int64_t NowMs() = 0;

    // Waits until the platform has delivered something to the Ui (input,
    // an answer to an open box or dialog) or the deadline has passed, and
    // returns true. Returns false when nothing can ever come, so the loop
    // that waits gives up rather than hangs.
    virtual bool WaitForEvents(std::optional<int64_t> deadlineMs) = 0;

    virtual void WindowChanged(Window& window, WindowChange change) = 0;

    // The frame around the client area for a top-level window or dialog of
    // this style, with or without a menu bar.
    virtual FrameInsets FrameFor(uint32_t style, bool hasMenu) = 0;
    // The height a toolbar or status bar takes (its window rectangle).
    virtual int32_t BarHeight(WindowKind bar) = 0;

    virtual ScreenInfo Screen() = 0;
    // The work areas of the screens besides the primary one, which Screen() tells.
    virtual std::vector<Rect> OtherWorkAreas() = 0;
    virtual Point CursorPosition() = 0;  // screen coordinates

    // Pixel size of a UTF-8 text in the font.
    virtual Size MeasureText(FontRole font, std::string_view text) = 0;
    // The metrics of the dialog font a template names ("Helv" 8).
    virtual FontMetrics DialogFont(const std::string& faceName, int32_t points) = 0;
    // The width inside a control's border and scroll bars (list views).
    virtual int32_t ControlClientWidth(const Control& control) = 0;

    virtual void OpenMessageBox(const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer) = 0;
    virtual void OpenFileDialog(Window* owner, const FileDialogRequest& request, bool save,
                                std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer) = 0;
    virtual void OpenColorDialog(Window* owner, const ColorDialogRequest& request,
                                 std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer) = 0;

    virtual void ShowCursorShape(int32_t cursorId) = 0;  // IDC_ARROW, IDC_WAIT

    // Plays after stopping whatever played; never waits, never fails aloud.
    virtual void PlayWave(const WaveSound& sound) = 0;
    virtual void StopSound() = 0;

    virtual LocalDate Today() = 0;
    virtual std::string FormatShortDate(const LocalDate& date) = 0;

    // Another running copy's main window of that class and title: restore it,
    // bring it to the front, hand it the file to open (when one is named; an
    // absolute path) and return true; false when there is none.
    virtual bool ActivateRunningCopy(std::string_view className, std::string_view title,
                                     std::string_view fileToOpen) = 0;
};
