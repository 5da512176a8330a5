/*
 * Collects what ComputeLayout needs from the window, the settings and the tile set, and keeps the
 * result in d.geometry, which HitTest uses to map points to tiles. Whatever changes one of those
 * inputs must lead to LayoutBoard again, or clicks are matched against an outdated layout.
 */
#include "display/window_layout.h"

#include "platform/ui/messages.h"

namespace {

int32_t BarHeight(const Ui& ui, const Window* bar) {
    const Rect r = ui.GetWindowRect(bar);
    return r.bottom - r.top;
}

}  // namespace

void LayoutBoard(Display& d) {
    LayoutInput in;
    // Without a main window the client size keeps the defaults of LayoutInput.
    if (d.mainWindow) {
        const Rect client = d.ui.GetClientRect(d.mainWindow);
        in.clientWidth = client.right - client.left;
        in.clientHeight = client.bottom - client.top;
    }
    in.toolBarOn = d.settings.ToolBar == 1;
    in.statusBarOn = d.settings.StatusBar == 1;
    in.toolBarHeight = BarHeight(d.ui, d.toolBar);
    in.statusBarHeight = BarHeight(d.ui, d.statusBar);
    in.nativeWidth = d.tileSet.TileWidth;
    in.nativeHeight = d.tileSet.TileHeight;
    d.geometry = ComputeLayout(in);
}

void SavePlacement(Display& d) {
    if (const auto placement = d.ui.GetWindowPlacement(d.mainWindow)) {
        // Win32 keeps the restored rectangle here even while the window is maximized, so the
        // settings remember the windowed size. If the placement cannot be read, they stay
        // unchanged.
        const Rect& r = placement->rcNormalPosition;
        d.settings.Size = placement->showCmd;
        d.settings.PosX = r.left;
        d.settings.PosY = r.top;
        d.settings.PosW = r.right - r.left;
        d.settings.PosH = r.bottom - r.top;
    }
    LayoutBoard(d);
}

void ResizeBoard(Display& d, WPARAM sizeType, LPARAM size) {
    // The bars are resized first because LayoutBoard measures their heights.
    if (d.statusBar) d.ui.SendMessage(d.statusBar, WM_SIZE, sizeType, size);
    if (d.toolBar) d.ui.SendMessage(d.toolBar, WM_SIZE, sizeType, size);
    SavePlacement(d);
    LayoutBoard(d);
    PrepareFaces(d);
}

void ApplyWindowMode(Display& d) {
    if (d.settings.FullScreen == 1) {
        d.ui.SetWindowStyle(d.mainWindow, WS_POPUP | WS_BORDER | WS_SYSMENU);
        d.ui.ShowWindow(d.mainWindow, SW_SHOWMAXIMIZED);
    } else {
        d.ui.SetWindowStyle(d.mainWindow, WS_OVERLAPPEDWINDOW);
        // Size holds the show command that SavePlacement stored, so a window saved as maximized
        // opens maximized again.
        d.ui.ShowWindow(d.mainWindow, d.settings.Size);
        d.ui.InvalidateAllWindows();
    }
}

TileIndex HitTest(const Display& d, int32_t px, int32_t py) { return HitTest(d.geometry, d.game.board, px, py); }
