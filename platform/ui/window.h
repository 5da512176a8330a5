// A window as the shared code keeps it: title, style, placement, client
// surface with the window's own drawing context and invalid area, and the
// parts only its kind has (a top-level window's class and menu, a dialog's
// controls and procedure, a bar's buttons or parts) as one variant.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "platform/gdi/dc.h"
#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"
#include "platform/ui/accessible.h"
#include "platform/ui/dialog.h"
#include "platform/ui/local_date.h"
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

// What only a top-level window has.
struct TopLevelParts {
    const WindowClass* windowClass = nullptr;
    std::optional<Menu> menu;
};

// What only a dialog has: its controls and the procedure that handles them.
struct DialogParts {
    DialogState state;
    DialogProc procedure;
};

// One alternative per kind, in the order of WindowKind.
using WindowParts = std::variant<TopLevelParts, DialogParts, Toolbar, StatusBar>;

// Frame thickness between a window rectangle and its client area.
struct FrameInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class Window {
public:
    WindowParts parts;
    std::string title;  // UTF-8
    uint32_t style = 0;
    Window* parent = nullptr;  // the owner of a dialog, the parent of a bar

    // Placement. windowRect is where the window is now (screen coordinates,
    // frame included); normalRect is where it returns when restored.
    int32_t showCmd = 0;  // SW_HIDE until shown; then SW_SHOWNORMAL/MINIMIZED/MAXIMIZED
    Rect windowRect;
    Rect normalRect;
    FrameInsets frame;
    // A top-level window's client area is in device pixels: dpi of them for
    // every 96 screen pixels (96 on an ordinary screen). Window rectangles,
    // screen points and every other kind of window stay in screen pixels.
    int32_t dpi = kScreenDpi;
    // The client area's size in screen pixels, for placing it on the screen.
    Size screenClient;

    // The client area: its pixels and the one drawing context that stays
    // with the window (black pen, white brush until the program changes them).
    Picture surface;
    DrawingContext ownDc;

    // Invalid area, kept as one bounding rectangle of client coordinates.
    std::optional<Rect> invalid;
    bool eraseWanted = false;

    // The parts of the client surface a screen reader is told of.
    AccessibleParts accessible;

    bool destroyed = false;

    WindowKind kind() const { return WindowKind(parts.index()); }
    // The parts of one kind; null for a window of another kind.
    TopLevelParts* topLevel() { return std::get_if<TopLevelParts>(&parts); }
    const TopLevelParts* topLevel() const { return std::get_if<TopLevelParts>(&parts); }
    DialogState* dialog();
    const DialogState* dialog() const;
    Toolbar* toolbar() { return std::get_if<Toolbar>(&parts); }
    const Toolbar* toolbar() const { return std::get_if<Toolbar>(&parts); }
    StatusBar* statusBar() { return std::get_if<StatusBar>(&parts); }
    const StatusBar* statusBar() const { return std::get_if<StatusBar>(&parts); }
    // A top-level window's class and menu; null for other kinds or no menu.
    const WindowClass* windowClass() const;
    Menu* menu();
    const Menu* menu() const;

    bool IsVisible() const { return showCmd != 0; }
    int32_t ClientWidth() const { return surface.width; }
    int32_t ClientHeight() const { return surface.height; }

    // The client rectangle in screen coordinates.
    Rect ScreenClientRect() const;
};

// Screen pixels to device pixels at that dpi, as MulDiv(value, dpi, 96) rounds.
int32_t ScaleForDpi(int32_t value, int32_t dpi);
// A screen point to the client's device pixels (edges round to the nearest),
// and a client point to the screen pixel that holds it.
Point ScreenToClient(const Window& window, Point screen);
Point ClientToScreen(const Window& window, Point client);

// The invalid area grows to cover the rectangle, clipped to the client area.
void AddInvalidRect(Window& window, const Rect& rect, bool erase);
void InvalidateWholeWindow(Window& window, bool erase);
