// A display over the headless window services, with a main window whose
// client area is exactly the size asked for, and optional bars.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "display/display.h"
#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "resources/embedded.h"
#include "tools/cli/headless_display.h"

class DisplayTest : public ::testing::Test, protected HeadlessDisplay {
protected:
    DisplayTest() {
        WindowClass board;
        board.name = "Board";
        board.background.null = true;  // erasing leaves the surface to the display
        ui.RegisterClass(board);
    }

    // A pop-up window has no frame, so its client area is its whole size.
    Window* OpenWindow(int32_t clientWidth, int32_t clientHeight, bool bars = false) {
        Window* w = ui.CreateWindow("Board", "Velmora Tanzuri Solitaire", WS_POPUP, 0, 0, clientWidth, clientHeight,
                                    nullptr, std::nullopt);
        main = w;
        if (bars) {
            toolBar = ui.CreateToolbar(w, 1, WS_VISIBLE, Picture::MakeColor(16, 16), 1, {}, 16, 16);
            statusBar = ui.CreateStatusBar(w, 2, WS_VISIBLE, "");
        }
        ui.ShowWindow(w, SW_SHOWNORMAL);
        return w;
    }

    // The screen of the headless backend at the window's density.
    DisplayScreen Screen() {
        return {ui.GetSystemMetrics(SM_CXSCREEN), ui.GetSystemMetrics(SM_CYSCREEN), ui.GetDpiForWindow(main)};
    }
    // The window's client area, without bars.
    LayoutInput Client() {
        LayoutInput client;
        if (!main) return client;
        const Rect r = ui.GetClientRect(main);
        client.clientWidth = r.right - r.left;
        client.clientHeight = r.bottom - r.top;
        return client;
    }
    // The display started on the window, as the shell starts it.
    DisplayStart Start() { return InitDisplay(display, Screen(), Client()); }

    // The window with its bars, as the shell would measure them for the layout.
    LayoutInput Bars() {
        LayoutInput bars = Client();
        bars.toolBarOn = toolBar != nullptr;
        bars.statusBarOn = statusBar != nullptr;
        bars.toolBarHeight = toolBar ? toolBar->windowRect.bottom - toolBar->windowRect.top : 0;
        bars.statusBarHeight = statusBar ? statusBar->windowRect.bottom - statusBar->windowRect.top : 0;
        return bars;
    }

    Window* main = nullptr;
    Window* toolBar = nullptr;
    Window* statusBar = nullptr;
};
