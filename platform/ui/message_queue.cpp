/*
 * Keeps posted messages, the quit request and the timers apart, so that each can be taken on its
 * own. A Take method hands out at most one message and changes the state with it: the posted one
 * is popped, the quit flag cleared, the timer moved to its next due time. The queue reads no
 * clock; callers pass the time in. It holds window pointers without owning them, so Forget has to
 * be called for a window that goes away.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <utility>

#include "platform/ui/messages.h"

std::optional<Msg> MessageQueue::TakePosted() {
    if (posted_.empty()) return std::nullopt;
    const Msg msg = posted_.front();
    posted_.pop_front();
    return msg;
}

void MessageQueue::PostQuit(int32_t exitCode) {
    quitPosted_ = true;
    quitCode_ = exitCode;
}

std::optional<Msg> MessageQueue::TakeQuit() {
    // Reads and clears the flag in one step.
    if (!std::exchange(quitPosted_, false)) return std::nullopt;
    return Msg{nullptr, WM_QUIT, WPARAM(quitCode_), 0, 0, {}};
}

void MessageQueue::SetTimer(Window* window, uintptr_t id, uint32_t periodMs, int64_t nowMs) {
    const int64_t due = nowMs + periodMs;
    for (Timer& t : timers_)
        if (t.window == window && t.id == id) {
            t.period = periodMs;
            t.due = due;
            return;
        }
    timers_.push_back(Timer{window, id, periodMs, due});
}

bool MessageQueue::KillTimer(const Window* window, uintptr_t id) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

bool MessageQueue::HasTimer(const Window* window, uintptr_t id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id; });
}

std::optional<Msg> MessageQueue::TakeDueTimer(int64_t nowMs) {
    Timer* first = nullptr;
    for (Timer& t : timers_)
        if (t.due <= nowMs && (!first || t.due < first->due)) first = &t;
    if (!first) return std::nullopt;
    // Counted from now, not from the old due time: a 100 ms timer due at 1000 but taken at 1350 is
    // next due at 1450.
    first->due = nowMs + first->period;
    return Msg{first->window, WM_TIMER, first->id, 0, 0, {}};
}

std::optional<int64_t> MessageQueue::NextTimerDeadline() const {
    std::optional<int64_t> next;
    for (const Timer& t : timers_)
        if (!next || t.due < *next) next = t.due;
    return next;
}

void MessageQueue::Forget(const Window* window) {
    std::erase_if(posted_, [window](const Msg& m) { return m.hwnd == window; });
    std::erase_if(timers_, [window](const Timer& t) { return t.window == window; });
}
