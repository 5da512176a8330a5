// The progress box, open for the life of the object, around the program's
// own picture loads; and the same as the display's way to run a decoding.
#pragma once

#include "display/decoding.h"
#include "display/jpeg/progress_box.h"
#include "shell/shell.h"

class ProgressScope {
public:
    explicit ProgressScope(Shell& shell) : shell_(shell) {
        ShowProgressBox(shell.ui, shell.mainWindow(), shell.display.jpeg, shell.progressBox);
    }
    ~ProgressScope() { CloseProgressBox(shell_.ui, shell_.display.jpeg, shell_.progressBox); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Shell& shell_;
};

inline AroundDecoding WithProgressBox(Shell& shell) {
    return [&shell](const std::function<void()>& decode) {
        ProgressScope progress(shell);
        decode();
    };
}
