// The widgets' way into the Ui: input reaches the window procedure and wakes
// the backend's wait; without a Ui nothing is sent and nothing wakes.
#include <gtest/gtest.h>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/qt/input_sink.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/demo_window.h"

namespace {

// The sink starts with no Ui and each test decides whether to attach one, so one fixture serves
// both halves. The members are declared in the order they need each other: ui refers to backend
// and resources, demo to ui.
class InputSinkDemo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(demo.window(), nullptr); }

    // Everything the sink posted, as the procedure sees it.
    void Dispatch() {
        Msg msg;
        while (ui.PeekMessage(msg) && msg.message != WM_QUIT) ui.DispatchMessage(msg);
    }

    ProgramModule resources{std::span<const EmbeddedResource>{}};
    HeadlessBackend backend;
    Ui ui{backend, resources};
    DemoWindow demo{ui};
    int pointerMoves = 0;
    InputSink input{[this] { ++pointerMoves; }};
};

TEST_F(InputSinkDemo, InputReachesTheProcedureAndWakesTheWait) {
    input.Attach(&ui);
    EXPECT_FALSE(input.Woken());
    input.MenuCommand(*demo.window(), kDemoCommandNew);
    EXPECT_TRUE(input.Woken());
    // The wake stays set until rewound, so without this the next check would pass on the menu's
    // wake, not the toolbar's.
    input.Rewind();
    input.ToolbarClick(*demo.toolbar(), kDemoCommandHint);
    EXPECT_TRUE(input.Woken());
    Dispatch();
    EXPECT_EQ(demo.commands, (std::vector<uint16_t>{kDemoCommandNew, kDemoCommandHint}));

    input.Rewind();
    input.Mouse(*demo.window(), WM_RBUTTONDOWN, Point{5, 5}, MK_RBUTTON);
    Dispatch();
    EXPECT_TRUE(input.Woken());
    // The capture is the visible effect of the procedure having got the press.
    EXPECT_EQ(ui.GetCapture(), demo.window());

    // The questions need no wake: nothing was sent.
    input.Rewind();
    EXPECT_EQ(input.ToolTipText(*demo.toolbar(), kDemoCommandNew), "Новая игра");
    const auto limits = input.TrackingLimits(*demo.window());
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->ptMinTrackSize.x, kDemoMinWidth);
    EXPECT_FALSE(input.Woken());
}

TEST_F(InputSinkDemo, WithoutAUiNothingIsSentButThePointerStillCounts) {
    EXPECT_FALSE(input.HasUi());
    input.MenuCommand(*demo.window(), kDemoCommandNew);
    input.Closed(*demo.window());
    input.Mouse(*demo.window(), WM_MOUSEMOVE, Point{1, 1}, 0);
    input.PointerMoved();
    EXPECT_FALSE(input.Woken());
    EXPECT_FALSE(ui.HasPendingMessages());
    EXPECT_EQ(input.ToolTipText(*demo.toolbar(), kDemoCommandNew), "");
    EXPECT_FALSE(input.TrackingLimits(*demo.window()));
    // Mouse() with WM_MOUSEMOVE ran before PointerMoved(), so a count of 1 shows that just one of
    // the two calls the callback.
    EXPECT_EQ(pointerMoves, 1);
    // Runs whatever might be queued after all, so the empty commands and the unset destroyed flag
    // also rule out a late effect of Closed().
    Dispatch();
    EXPECT_TRUE(demo.commands.empty());
    EXPECT_FALSE(demo.destroyed);
}

}  // namespace
