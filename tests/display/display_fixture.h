// A display with a window surface of exactly the size asked for, and
// optional bars laid over its top and bottom as the old main window had them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "display/display.h"
#include "tools/cli/headless_display.h"

// What the display paints into: the window's own pixels.
struct TestWindow {
    Picture surface;
    bool bars = false;
};

class DisplayTest : public ::testing::Test, protected HeadlessDisplay {
protected:
    static constexpr int32_t TOOL_BAR_HEIGHT = 26;
    static constexpr int32_t STATUS_BAR_HEIGHT = 20;

    TestWindow* OpenWindow(int32_t clientWidth, int32_t clientHeight, bool bars = false) {
        window_ = std::make_unique<TestWindow>(TestWindow{Picture::MakeColor(clientWidth, clientHeight), bars});
        return window_.get();
    }

    // The window's client area, without bars.
    LayoutInput Client() const {
        LayoutInput client;
        if (!window_) return client;
        client.clientWidth = window_->surface.width;
        client.clientHeight = window_->surface.height;
        return client;
    }
    // The display started on the window, as the shell starts it.
    DisplayStart Start() { return InitDisplay(display, Client()); }

    // The window with its bars, as the layout reads them.
    LayoutInput Bars() const {
        LayoutInput bars = Client();
        bars.toolBarOn = bars.statusBarOn = window_ && window_->bars;
        bars.toolBarHeight = TOOL_BAR_HEIGHT;
        bars.statusBarHeight = STATUS_BAR_HEIGHT;
        return bars;
    }

private:
    std::unique_ptr<TestWindow> window_;
};
