// The queue of posted messages, the quit request and the timers, without a Ui.
#include <gtest/gtest.h>

#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {

TEST(MessageQueue, PostedInOrderWithATranslatedCharacterFirst) {
    MessageQueue queue;
    queue.Post(Msg{nullptr, WM_KEYDOWN, 'A', 0, 'a', {}});
    queue.Post(Msg{nullptr, WM_KEYUP, 'A', 0, 0, {}});
    // PostFirst goes ahead of everything waiting, so the character overtakes both key messages;
    // with Post it would come out third.
    queue.PostFirst(Msg{nullptr, WM_CHAR, 'a', 0, 'a', {}});
    for (uint32_t expected : {WM_CHAR, WM_KEYDOWN, WM_KEYUP}) {
        const auto msg = queue.TakePosted();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->message, expected);
    }
    EXPECT_FALSE(queue.TakePosted());
    EXPECT_FALSE(queue.HasPosted());
}

TEST(MessageQueue, QuitIsTakenOnceWithItsCode) {
    MessageQueue queue;
    EXPECT_FALSE(queue.TakeQuit());
    // The code travels in wParam of the WM_QUIT message, and taking that message clears the
    // request.
    queue.PostQuit(7);
    const auto quit = queue.TakeQuit();
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->message, WM_QUIT);
    EXPECT_EQ(quit->wParam, 7u);
    EXPECT_FALSE(queue.TakeQuit());
}

TEST(MessageQueue, TheTimerDueFirstFiresAndLateTicksAreNotMadeUp) {
    Window a, b;
    MessageQueue queue;
    // The last argument is the current time, so the first deadlines are 0 + 100 and 0 + 30.
    queue.SetTimer(&a, 1, 100, 0);
    queue.SetTimer(&b, 2, 30, 0);
    EXPECT_EQ(queue.NextTimerDeadline(), 30);
    EXPECT_FALSE(queue.TakeDueTimer(29));

    // Both are due at 1000; b was due first. Each starts its next period now.
    auto tick = queue.TakeDueTimer(1000);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->hwnd, &b);
    EXPECT_EQ(tick->message, WM_TIMER);
    EXPECT_EQ(tick->wParam, 2u);
    tick = queue.TakeDueTimer(1000);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->hwnd, &a);
    EXPECT_FALSE(queue.TakeDueTimer(1000));
    // The next period counts from the time of the take: 1000 + 30 = 1030 for b and 1000 + 100 =
    // 1100 for a. The ticks b missed since 30 are dropped.
    EXPECT_EQ(queue.NextTimerDeadline(), 1030);

    // Setting it again restarts it with the new period.
    queue.SetTimer(&b, 2, 500, 1010);
    // b now waits until 1010 + 500 = 1510, which leaves a nearest at 1100.
    EXPECT_EQ(queue.NextTimerDeadline(), 1100);
    EXPECT_TRUE(queue.KillTimer(&a, 1));
    EXPECT_FALSE(queue.KillTimer(&a, 1));
    EXPECT_EQ(queue.NextTimerDeadline(), 1510);
}

TEST(MessageQueue, AForgottenWindowLosesItsMessagesAndTimers) {
    Window gone, kept;
    MessageQueue queue;
    queue.Post(Msg{&gone, WM_PAINT, 0, 0, 0, {}});
    queue.Post(Msg{&kept, WM_CLOSE, 0, 0, 0, {}});
    queue.SetTimer(&gone, 1, 10, 0);
    // Both timers have id 1, so only the window tells them apart when one is forgotten.
    queue.SetTimer(&kept, 1, 20, 0);
    queue.Forget(&gone);
    const auto msg = queue.TakePosted();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->hwnd, &kept);
    EXPECT_FALSE(queue.TakePosted());
    // A surviving timer of the forgotten window would show here as 10.
    EXPECT_EQ(queue.NextTimerDeadline(), 20);
    EXPECT_FALSE(queue.KillTimer(&gone, 1));
}

}  // namespace
