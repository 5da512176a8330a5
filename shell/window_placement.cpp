#include "shell/window_placement.h"

#include <algorithm>
#include <utility>

#include "platform/ui/messages.h"

namespace {

// How much of the window's top edge must lie on a work area to be grabbed and dragged.
constexpr int64_t kGripWidth = 128;
constexpr int64_t kGripHeight = 48;  // a title bar on any theme, and the menu's top

int64_t Width(const Rect& r) { return int64_t(r.right) - r.left; }
int64_t Height(const Rect& r) { return int64_t(r.bottom) - r.top; }

int64_t OverlapArea(const Rect& a, const Rect& b) {
    const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
    const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared, as far as the rectangles lie apart; 0 when they touch or overlap.
int64_t GapSquared(const Rect& a, const Rect& b) {
    const int64_t dx = std::max<int64_t>({0, int64_t(b.left) - a.right, int64_t(a.left) - b.right});
    const int64_t dy = std::max<int64_t>({0, int64_t(b.top) - a.bottom, int64_t(a.top) - b.bottom});
    return dx * dx + dy * dy;
}

bool StaysOn(const Rect& window, const Rect& area) {
    const int64_t edgeOnArea = std::min<int64_t>(window.right, area.right) - std::max<int64_t>(window.left, area.left);
    return window.top >= area.top && window.top + kGripHeight <= area.bottom &&
           edgeOnArea >= std::min(kGripWidth, Width(window)) && Width(window) <= Width(area) &&
           Height(window) <= Height(area);
}

// The side's length and its start, the least moved from `start` onto [low, high).
std::pair<int32_t, int32_t> FitSide(int64_t start, int64_t length, int64_t minimum, int64_t low, int64_t high) {
    const int64_t fitted = std::clamp(length, minimum, std::max(minimum, high - low));
    return {int32_t(std::clamp(start, low, std::max(low, high - fitted))), int32_t(fitted)};
}

// In the main window's device pixels, where the board is laid out.
int32_t BarHeight(const Ui& ui, const Window* main, const Window* bar) {
    const Rect r = ui.GetWindowRect(bar);
    return ui.ScreenToClient(main, {r.left, r.bottom}).y - ui.ScreenToClient(main, {r.left, r.top}).y;
}

}  // namespace

void FitBoardToWindow(Shell& shell) {
    LayoutInput bars;
    bars.toolBarOn = shell.settings.ToolBar == 1;
    bars.statusBarOn = shell.settings.StatusBar == 1;
    bars.toolBarHeight = BarHeight(shell.ui, shell.mainWindow(), shell.toolBar);
    bars.statusBarHeight = BarHeight(shell.ui, shell.mainWindow(), shell.statusBar);
    LayoutBoard(shell.display, bars);
}

void SavePlacement(Shell& shell) {
    Settings& s = shell.settings;
    // The placement kept in full screen is the one that leaving it comes back to.
    if (s.FullScreen == 1) return;
    const auto placement = shell.ui.GetWindowPlacement(shell.mainWindow());
    if (!placement) return;
    const Rect& r = placement->rcNormalPosition;
    s.Size = placement->showCmd;
    s.PosX = r.left;
    s.PosY = r.top;
    s.PosW = r.right - r.left;
    s.PosH = r.bottom - r.top;
}

void ResizeBoard(Shell& shell, WPARAM sizeType, LPARAM size) {
    if (shell.statusBar) shell.ui.SendMessage(shell.statusBar, WM_SIZE, sizeType, size);
    if (shell.toolBar) shell.ui.SendMessage(shell.toolBar, WM_SIZE, sizeType, size);
    SavePlacement(shell);
    FitBoardToWindow(shell);
    PrepareFaces(shell.display);
}

void ApplyWindowMode(Shell& shell) {
    Window* main = shell.mainWindow();
    if (shell.settings.FullScreen == 1) {
        // From maximised through restored: a window manager may not follow a
        // maximised window straight into full screen.
        if (main && main->showCmd == SW_SHOWMAXIMIZED && main->style == WS_OVERLAPPEDWINDOW)
            shell.ui.ShowWindow(main, SW_SHOWNORMAL);
        shell.ui.SetWindowStyle(main, WS_POPUP | WS_BORDER | WS_SYSMENU);
        shell.ui.ShowWindow(main, SW_SHOWMAXIMIZED);
    } else {
        // The new style's size message stores the placement of full screen:
        // the one kept from before it is taken first.
        const Settings& s = shell.settings;
        WindowPlacement kept;
        kept.showCmd = s.Size;
        kept.rcNormalPosition = {s.PosX, s.PosY, s.PosX + s.PosW, s.PosY + s.PosH};
        const bool leaving = main && main->style != WS_OVERLAPPEDWINDOW && s.PosW > 0 && s.PosH > 0;
        shell.ui.SetWindowStyle(main, WS_OVERLAPPEDWINDOW);
        // A window manager's moves on the way in may have left the Ui's own
        // restored rectangle screen-sized; the kept one is the player's.
        if (leaving)
            shell.ui.SetWindowPlacement(main, kept);
        else
            shell.ui.ShowWindow(main, kept.showCmd);
        shell.ui.InvalidateAllWindows();
    }
}

Rect BringOntoScreen(const Rect& window, std::span<const Rect> workAreas, Size minimum) {
    const Rect* best = nullptr;
    for (const Rect& area : workAreas) {
        if (IsEmpty(area)) continue;
        if (StaysOn(window, area)) return window;
        if (!best) {
            best = &area;
            continue;
        }
        const int64_t overlap = OverlapArea(window, area), bestOverlap = OverlapArea(window, *best);
        if (overlap > bestOverlap || (overlap == bestOverlap && GapSquared(window, area) < GapSquared(window, *best)))
            best = &area;
    }
    if (!best) return window;
    const auto [left, width] = FitSide(window.left, Width(window), minimum.cx, best->left, best->right);
    const auto [top, height] = FitSide(window.top, Height(window), minimum.cy, best->top, best->bottom);
    return {left, top, left + width, top + height};
}
