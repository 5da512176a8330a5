// A window as the shared code keeps it: class, title, style, placement,
// client surface with the window's own drawing context, invalid area,
// timers, and the data of the child controls a backend shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/win_types.h"

class Window;

using WindowProc = std::function<LRESULT(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam)>;
// Returns nonzero when it handled the message, as a dialog procedure does.
using DialogProc = std::function<intptr_t(Window* dialog, uint32_t message, WPARAM wParam, LPARAM lParam)>;

struct WindowClass {
    std::string name;
    uint32_t style = 0;  // CS_*
    WindowProc procedure;
    Brush background;               // null brush: WM_ERASEBKGND's default fills nothing
    std::span<const uint8_t> icon;  // an .ico resource as stored, or empty
    int32_t cursor = 0;             // IDC_ARROW ...
};

// The stock brushes Windows offers for a class background; nothing for an
// unknown id.
std::optional<Brush> StockBrush(int32_t id);

struct WindowPlacement {
    int32_t showCmd = 1;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED
    Point ptMinPosition{-1, -1};
    Point ptMaxPosition{-1, -1};
    Rect rcNormalPosition;  // the restored window rectangle, screen coordinates
};

enum class WindowKind { TopLevel, Dialog, Toolbar, StatusBar };

// Frame thickness between a window rectangle and its client area.
struct FrameInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class Window {
public:
    WindowKind kind = WindowKind::TopLevel;
    const WindowClass* windowClass = nullptr;  // top-level windows
    std::string title;                         // UTF-8
    uint32_t style = 0;
    Window* parent = nullptr;  // the owner of a dialog, the parent of a bar
    uint16_t controlId = 0;    // bars

    // Placement. windowRect is where the window is now (screen coordinates,
    // frame included); normalRect is where it returns when restored.
    int32_t showCmd = 0;  // SW_HIDE until shown; then SW_SHOWNORMAL/MINIMIZED/MAXIMIZED
    Rect windowRect;
    Rect normalRect;
    FrameInsets frame;

    // The client area: its pixels and the one drawing context that stays
    // with the window (black pen, white brush until the program changes them).
    Picture surface;
    DrawingContext ownDc;

    // Invalid area, kept as one bounding rectangle of client coordinates.
    std::optional<Rect> invalid;
    bool eraseWanted = false;

    std::optional<Menu> menu;
    std::optional<Toolbar> toolbar;      // WindowKind::Toolbar
    std::optional<StatusBar> statusBar;  // WindowKind::StatusBar
    std::optional<DialogState> dialog;   // WindowKind::Dialog
    DialogProc dialogProc;

    bool destroyed = false;

    bool IsVisible() const { return showCmd != 0; }
    int32_t ClientWidth() const { return surface.width; }
    int32_t ClientHeight() const { return surface.height; }

    // The client rectangle in screen coordinates.
    Rect ScreenClientRect() const;
};

// The invalid area grows to cover the rectangle, clipped to the client area.
void AddInvalidRect(Window& window, const Rect& rect, bool erase);
void InvalidateWholeWindow(Window& window, bool erase);
