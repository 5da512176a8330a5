// Where the widgets send what the user did: on into the Ui, each time
// waking the backend's wait in progress. It also answers the two questions
// the widgets ask the Ui. Without a Ui (before it attaches, after it went)
// the input is dropped and the answers are empty.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/accelerators.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

class Ui;

class InputSink {
public:
    // pointerMoved runs on every mouse move over a window, with or without a Ui.
    explicit InputSink(std::function<void()> pointerMoved) : pointerMoved_(std::move(pointerMoved)) {}

    void Attach(Ui* ui) { ui_ = ui; }
    bool HasUi() const { return ui_ != nullptr; }

    void Key(Window& window, uint32_t message, uint16_t virtualKey, uint32_t character, KeyModifiers modifiers);
    void Mouse(Window& window, uint32_t message, Point client, WPARAM keys);
    void PointerMoved() { pointerMoved_(); }
    void Moved(Window& window, Point topLeft);
    void Resized(Window& window, int32_t showCmd, Rect windowRect);
    void DpiChanged(Window& window, int32_t dpi);
    void Closed(Window& window);
    void MenuCommand(Window& window, uint16_t id);
    void ToolbarClick(Window& toolbar, uint16_t command);
    void DialogButton(Window& dialog, int32_t id);
    void Typed(Window& dialog, int32_t id, std::string_view text);

    // The limits for dragging the frame, from the window's procedure.
    std::optional<MINMAXINFO> TrackingLimits(Window& window);
    std::string ToolTipText(Window& toolbar, uint16_t command);

    // For the backend's wait: something reached the Ui since Rewind, or a
    // message waits there that code run from a Qt event left.
    void Wake() { woken_ = true; }
    void Rewind() { woken_ = false; }
    bool Woken() const;

private:
    // Runs the delivery when there is a Ui, then wakes the wait.
    void Deliver(const std::function<void(Ui&)>& delivery);

    Ui* ui_ = nullptr;
    bool woken_ = false;
    std::function<void()> pointerMoved_;
};
