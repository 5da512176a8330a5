// What the backend asks of every widget that shows one of the Ui's windows:
// show a change of the window's state, and let go of the window.
#pragma once

#include "platform/ui/backend.h"

class WindowWidget {
public:
    virtual ~WindowWidget() = default;

    // From the Ui's state onto the screen; changes the widget does not show
    // are left alone.
    virtual void Apply(WindowChange change) = 0;
    // The window is gone, or the whole Ui: the widget never reads it again
    // and sends nothing more for it.
    virtual void Detach() = 0;
};
