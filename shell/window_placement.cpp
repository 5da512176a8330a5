#include "shell/window_placement.h"

#include "platform/ui/messages.h"

namespace {

// In the main window's device pixels, where the board is laid out.
int32_t BarHeight(const Ui& ui, const Window* main, const Window* bar) {
    const Rect r = ui.GetWindowRect(bar);
    return ui.ScreenToClient(main, {r.left, r.bottom}).y - ui.ScreenToClient(main, {r.left, r.top}).y;
}

}  // namespace

DisplayScreen ScreenOf(const Shell& shell) {
    return {shell.ui.GetSystemMetrics(SM_CXSCREEN), shell.ui.GetSystemMetrics(SM_CYSCREEN),
            shell.ui.GetDpiForWindow(shell.mainWindow())};
}

LayoutInput BoardLayout(const Shell& shell) {
    LayoutInput layout;
    if (shell.mainWindow()) {
        const Rect client = shell.ui.GetClientRect(shell.mainWindow());
        layout.clientWidth = client.right - client.left;
        layout.clientHeight = client.bottom - client.top;
    }
    layout.toolBarOn = shell.settings.ToolBar;
    layout.statusBarOn = shell.settings.StatusBar;
    layout.toolBarHeight = BarHeight(shell.ui, shell.mainWindow(), shell.toolBar);
    layout.statusBarHeight = BarHeight(shell.ui, shell.mainWindow(), shell.statusBar);
    return layout;
}

void FitBoardToWindow(Shell& shell) { LayoutBoard(shell.display, BoardLayout(shell)); }

void SavePlacement(Shell& shell) {
    Settings& s = shell.settings;
    // The placement kept in full screen is the one that leaving it comes back to.
    if (s.FullScreen) return;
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
    if (shell.settings.FullScreen) {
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
