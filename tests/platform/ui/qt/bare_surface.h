// The demonstration window on the Qt backend with its bars hidden and its
// first paint done, so its whole surface widget shows the window's pixels.
#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include "platform/module/program_module.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/demo_window.h"
#include "tests/platform/ui/qt/pump.h"

class BareSurface : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(demo.window(), nullptr);
        ui.ShowWindow(demo.toolbar(), SW_HIDE);
        ui.ShowWindow(demo.statusBar(), SW_HIDE);
        ASSERT_TRUE(PumpUntil(ui, [&] { return !demo.paintEvents.empty() && !ui.HasPendingMessages(); }));
    }
    QWidget* Frame() { return backend.WidgetFor(demo.window()); }
    QWidget* Surface() { return backend.SurfaceFor(demo.window()); }

    QtBackend backend;
    ProgramModule program{std::span<const EmbeddedResource>{}};
    Ui ui{backend, program};
    DemoWindow demo{ui};
};
