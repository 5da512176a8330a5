/*
 * Turns each widget event into one call on the Ui. The forwarding methods wrap their arguments in
 * a lambda and hand it to Deliver, which keeps the check for a Ui and the wake-up in one place.
 * The two questions, tracking limits and tool tip text, go past Deliver, so asking them does not
 * end a wait.
 */
#include "platform/ui/qt/input_sink.h"

#include "platform/ui/ui.h"

void InputSink::Deliver(const std::function<void(Ui&)>& delivery) {
    if (!ui_) return;
    delivery(*ui_);
    // Set after the delivery, not before: a wait run inside it would rewind the flag, and the
    // outer wait would then miss this input.
    Wake();
}

void InputSink::Key(Window& window, uint32_t message, uint16_t virtualKey, uint32_t character, KeyModifiers modifiers) {
    Deliver([&](Ui& ui) { ui.OnUserKey(&window, message, virtualKey, character, modifiers); });
}

void InputSink::Mouse(Window& window, uint32_t message, Point client, WPARAM keys) {
    Deliver([&](Ui& ui) { ui.OnUserMouse(&window, message, client, keys); });
}

void InputSink::Moved(Window& window, Point topLeft) {
    Deliver([&](Ui& ui) { ui.OnUserMove(&window, topLeft); });
}

void InputSink::Resized(Window& window, int32_t showCmd, Rect windowRect) {
    Deliver([&](Ui& ui) { ui.OnUserResize(&window, showCmd, windowRect); });
}

void InputSink::DpiChanged(Window& window, int32_t dpi) {
    Deliver([&](Ui& ui) { ui.OnUserDpiChange(&window, dpi); });
}

void InputSink::Closed(Window& window) {
    Deliver([&](Ui& ui) { ui.OnUserClose(&window); });
}

void InputSink::MenuCommand(Window& window, uint16_t id) {
    Deliver([&](Ui& ui) { ui.OnUserMenuCommand(&window, id); });
}

void InputSink::ToolbarClick(Window& toolbar, uint16_t command) {
    Deliver([&](Ui& ui) { ui.OnUserToolbarClick(&toolbar, command); });
}

void InputSink::DialogButton(Window& dialog, int32_t id) {
    Deliver([&](Ui& ui) { ui.OnUserDialogButton(&dialog, id); });
}

void InputSink::Typed(Window& dialog, int32_t id, std::string_view text) {
    Deliver([&](Ui& ui) { ui.OnUserTypeText(&dialog, id, text); });
}

std::optional<MINMAXINFO> InputSink::TrackingLimits(Window& window) {
    if (!ui_) return std::nullopt;
    return ui_->GetTrackingLimits(&window);
}

std::string InputSink::ToolTipText(Window& toolbar, uint16_t command) {
    return ui_ ? ui_->ToolTipText(&toolbar, command) : std::string();
}

// The flag alone would miss a message queued before Rewind, so the Ui's own queue counts too.
bool InputSink::Woken() const { return woken_ || (ui_ && ui_->HasMessageReady()); }
