// The progress box, open for the life of the object, around the program's
// own picture loads.
#pragma once

#include "display/display.h"
#include "display/jpeg/progress_box.h"

class ProgressScope {
public:
    explicit ProgressScope(Display& d) : display_(d) { ShowProgressBox(d.ui, d.mainWindow, d.jpeg, d.progressBox); }
    ~ProgressScope() { CloseProgressBox(display_.ui, display_.jpeg, display_.progressBox); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Display& display_;
};
