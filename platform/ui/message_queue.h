// The messages a Ui has yet to deliver that are not painting: posted
// messages, the quit request and the timers. Plain data, with no windows
// of its own; the Ui decides when each kind is taken.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/ui/accelerators.h"
#include "platform/ui/win_types.h"

class Window;

struct Msg {
    Window* hwnd = nullptr;
    uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t character = 0;  // key messages: the character the key types, or 0
    KeyModifiers modifiers;  // key messages: Shift, Ctrl, Alt when it was made
};

class MessageQueue {
public:
    void Post(const Msg& msg) { posted_.push_back(msg); }
    // Read before anything posted earlier, as a translated character is.
    void PostFirst(const Msg& msg) { posted_.push_front(msg); }
    std::optional<Msg> TakePosted();
    bool HasPosted() const { return !posted_.empty(); }

    void PostQuit(int32_t exitCode);
    bool QuitPosted() const { return quitPosted_; }
    // The quit message, once, after it was asked for.
    std::optional<Msg> TakeQuit();

    // Setting an existing id again restarts it with the new period.
    void SetTimer(Window* window, uintptr_t id, uint32_t periodMs, int64_t nowMs);
    bool KillTimer(const Window* window, uintptr_t id);
    bool HasTimer(const Window* window, uintptr_t id) const;
    // WM_TIMER for the timer due first, which starts its next period now:
    // late ticks are not made up, as on Windows.
    std::optional<Msg> TakeDueTimer(int64_t nowMs);
    std::optional<int64_t> NextTimerDeadline() const;

    // A destroyed window's posted messages and timers go with it.
    void Forget(const Window* window);

private:
    struct Timer {
        Window* window = nullptr;
        uintptr_t id = 0;
        uint32_t period = 0;
        int64_t due = 0;
    };

    std::deque<Msg> posted_;
    std::vector<Timer> timers_;
    bool quitPosted_ = false;
    int32_t quitCode_ = 0;
};
