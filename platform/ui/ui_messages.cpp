// The Ui's message room: sending, posting and taking messages in Windows'
// order, the main and modal loops, and the timers.
#include <algorithm>
#include <type_traits>
#include <variant>

#include "platform/gdi/draw.h"
#include "platform/ui/ui.h"

// Carries messages from the queue to the procedures of windows. NextMessage picks the next one in
// a fixed order and serves GetMessage, PeekMessage and RunModalLoop; the loops translate what it
// yields and hand it to DispatchMessage, which like SendMessage ends in CallProcedure. Procedures
// may send messages or open modal boxes themselves, so calls and loops nest, and dispatchDepth_
// and modalDepth_ count how deep. A WM_QUIT met in a modal loop is posted again so that the loops
// around it end as well.
LRESULT Ui::CallProcedure(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // A count and not a flag, because a procedure can get here again through SendMessage or a
    // modal dialog. The result is held in a variable so the count drops only after the procedure
    // has returned.
    ++dispatchDepth_;
    const LRESULT result = std::visit(
        [&]<class Parts>(Parts& parts) -> LRESULT {
            if constexpr (std::is_same_v<Parts, TopLevelParts>) {
                const WindowClass* windowClass = parts.windowClass;
                // A window whose class has no procedure still gets the default handling, so
                // closing and painting work.
                return windowClass && windowClass->procedure ? windowClass->procedure(window, message, wParam, lParam)
                                                             : DefWindowProc(window, message, wParam, lParam);
            } else if constexpr (std::is_same_v<Parts, DialogParts>) {
                // A dialog procedure answers false for what it leaves to the
                // dialog manager, which here does nothing more.
                return parts.procedure ? parts.procedure(window, message, wParam, lParam) : 0;
            } else {
                if (message == WM_SIZE) LayOutBar(*window);  // a bar's own procedure
                return 0;
            }
        },
        window->parts);
    --dispatchDepth_;
    return result;
}

// Runs the procedure at once, past the queue and ahead of whatever is posted there.
LRESULT Ui::SendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    return CallProcedure(window, message, wParam, lParam);
}

LRESULT Ui::DefWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM) {
    if (!IsWindow(window)) return 0;
    switch (message) {
        // Closing destroys the window by default. A procedure that wants to ask the user first
        // must handle WM_CLOSE and not pass it on.
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_ERASEBKGND: {
            auto* dc = reinterpret_cast<DrawingContext*>(wParam);
            // 0 tells the sender that the background was not erased; the 1 below tells it that it
            // was.
            if (!dc || !window->windowClass() || window->windowClass()->background.null) return 0;
            FillRect(*dc, window->invalid.value_or(Rect{0, 0, window->ClientWidth(), window->ClientHeight()}),
                     window->windowClass()->background);
            return 1;
        }
        case WM_PAINT: {
            // The empty pair validates the window. Without it PaintMessage would go on offering
            // WM_PAINT for the same area.
            PaintStruct paint;
            BeginPaint(window, paint);
            EndPaint(window, paint);
            return 0;
        }
        default: return 0;
    }
}

bool Ui::PostMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and posts a message that belongs to no window; any other must be
    // alive.
    if (window && !IsWindow(window)) return false;
    // The message carries no character and no modifiers, so TranslateMessage makes no WM_CHAR from
    // a WM_KEYDOWN posted this way.
    queue_.Post(Msg{window, message, wParam, lParam, 0, {}});
    return true;
}

void Ui::PostQuitMessage(int32_t exitCode) { queue_.PostQuit(exitCode); }

// Painting comes after what was posted and before the timers.
std::optional<Msg> Ui::PaintMessage() const {
    // WM_PAINT is worked out from the windows' state and not queued. The first visible top-level
    // window with an invalid area gets it, again and again until that area is cleared, and timers
    // wait meanwhile.
    for (const auto& w : windows_)
        if (!w->destroyed && w->invalid && w->IsVisible() && w->kind() == WindowKind::TopLevel)
            return Msg{w.get(), WM_PAINT, 0, 0, 0, {}};
    return std::nullopt;
}

// A timer that is due does not count as a ready message here.
bool Ui::HasMessageReady() const { return queue_.HasPosted() || queue_.QuitPosted() || PaintMessage(); }

bool Ui::NextMessage(Msg& msg, bool wait, const std::function<bool()>& stop) {
    for (;;) {
        // Asked before anything is taken, so a box that is already answered leaves the remaining
        // messages to the loop around it.
        if (stop && stop()) return false;
        Reap();
        std::optional<Msg> next = queue_.TakePosted();
        // The quit comes after the posted messages, so what was posted is still handled before the
        // loop ends.
        if (!next) next = queue_.TakeQuit();
        if (!next) next = PaintMessage();
        if (!next) next = queue_.TakeDueTimer(backend_.NowMs());
        if (next) {
            msg = *next;
            // The modifiers change when a key message is taken, not when the key is pressed, so
            // GetKeyState matches the message being handled.
            if (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSCHAR) keyState_ = msg.modifiers;
            return true;
        }
        if (!wait || !backend_.WaitForEvents(queue_.NextTimerDeadline())) return false;
        // A box can be answered with no message at all; with no timer
        // running, its loop would otherwise wait on for one.
        if (stop && stop()) return false;
    }
}

bool Ui::GetMessage(Msg& msg) {
    if (!NextMessage(msg, true)) {
        // Cleared so that RunMessageLoop can tell a wait that ended without a message from a
        // WM_QUIT, which also returns false but stays in msg with its exit code.
        msg = Msg{};
        return false;
    }
    return msg.message != WM_QUIT;
}

// Never waits, and takes the message out of the queue. Unlike GetMessage it returns true for
// WM_QUIT, so the caller must look for that itself.
bool Ui::PeekMessage(Msg& msg) { return NextMessage(msg, false); }

int16_t Ui::GetKeyState(uint16_t virtualKey) const {
    // The high bit makes the value negative, so callers can test for a result below 0.
    constexpr int16_t DOWN = int16_t(0x8000);
    switch (virtualKey) {
        case VK_SHIFT: return keyState_.shift ? DOWN : 0;
        case VK_CONTROL: return keyState_.control ? DOWN : 0;
        case VK_MENU: return keyState_.alt ? DOWN : 0;
        default: return 0;
    }
}

bool Ui::TranslateAccelerator(Window* window, const AcceleratorTable& table, const Msg& msg) {
    // Only keys addressed to this very window count; those meant for a dialog pass through.
    if (!IsWindow(window) || msg.hwnd != window) return false;
    const auto command = TranslateKey(table, msg.message, msg.wParam, msg.modifiers);
    if (!command) return false;
    // A disabled command swallows its key: nothing is sent, but true keeps the key from being
    // translated and dispatched. A command that is not in the menu at all is still sent.
    if (window->menu() && FindMenuItem(*window->menu(), *command) && !IsMenuCommandEnabled(*window->menu(), *command))
        return true;
    // The 1 in the high word marks an accelerator: command 100 is sent as 0x00010064.
    SendMessage(window, WM_COMMAND, MAKEWPARAM(*command, 1), 0);
    return true;
}

bool Ui::TranslateMessage(const Msg& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.character == 0) return false;
    const uint32_t charMessage = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Read by the very next GetMessage, as Windows posts it.
    queue_.PostFirst(Msg{msg.hwnd, charMessage, msg.character, msg.lParam, msg.character, msg.modifiers});
    return true;
}

LRESULT Ui::DispatchMessage(const Msg& msg) {
    if (!IsWindow(msg.hwnd)) return 0;
    return CallProcedure(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

int32_t Ui::RunMessageLoop(Window* acceleratorWindow, const AcceleratorTable* table) {
    Msg msg;
    while (GetMessage(msg)) {
        // Accelerators go first and skip the rest, so a shortcut key does not also arrive as typed
        // text.
        if (table && TranslateAccelerator(acceleratorWindow, *table, msg)) continue;
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return msg.message == WM_QUIT ? int32_t(msg.wParam) : -1;
}

// An answer that arrives with no message (a box closing) ends the loop at
// once: waiting on for a message would hold it until the user's next input.
bool Ui::RunModalLoop(const std::function<bool()>& done) {
    ++modalDepth_;
    bool ended = true;
    while (!done()) {
        Msg msg;
        if (!NextMessage(msg, true, done)) {
            // NextMessage also returns false when waiting fails, so done is asked again to tell an
            // answer from a broken wait.
            ended = done();
            break;
        }
        if (msg.message == WM_QUIT) {
            // Taking the quit removed it from the queue. Posted again, it ends any outer modal
            // loop in turn and at last RunMessageLoop, with the same exit code.
            PostQuitMessage(int32_t(msg.wParam));
            ended = false;
            break;
        }
        if (msg.message == WM_OPENFILE) {
            // Files to open wait until no modal box is left, so the window is not given a new file
            // while a box is up.
            heldBack_.push_back(msg);
            continue;
        }
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    // Only the outermost loop releases them, in the order they came. Posting does not dispatch, so
    // the list cannot grow while it is walked.
    if (--modalDepth_ == 0) {
        for (const Msg& msg : heldBack_) PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        heldBack_.clear();
    }
    return ended;
}

void Ui::OnUserOpenFile(Window* window, std::string path) {
    if (!IsWindow(window)) return;
    // A message carries only numbers, so the path is kept here and its id travels in wParam for
    // TakeFileToOpen.
    filesToOpen_[++lastFileId_] = std::move(path);
    PostMessage(window, WM_OPENFILE, lastFileId_, 0);
}

// A path can be taken once; a second call with the same id finds nothing.
std::optional<std::string> Ui::TakeFileToOpen(WPARAM id) {
    const auto found = filesToOpen_.find(id);
    if (found == filesToOpen_.end()) return std::nullopt;
    std::string path = std::move(found->second);
    filesToOpen_.erase(found);
    return path;
}

// -------------------------------------------------------------- timers

uintptr_t Ui::SetTimer(Window* window, uintptr_t id, uint32_t periodMs) {
    // An id of 0 is refused because 0 is the answer for failure.
    if (!IsWindow(window) || id == 0) return 0;
    // A period of 1 becomes 10, while 250 stays as it is.
    const uint32_t period = std::max<uint32_t>(periodMs, 10);  // Windows' shortest period
    queue_.SetTimer(window, id, period, backend_.NowMs());
    return id;
}

bool Ui::KillTimer(Window* window, uintptr_t id) { return queue_.KillTimer(window, id); }
