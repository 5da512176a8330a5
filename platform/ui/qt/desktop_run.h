// A program's whole run on the desktop, and its quick end.
#pragma once

#include <functional>

class QtBackend;

// Runs body with the QApplication and the QtBackend it needs, and with the
// arguments Qt left after taking its own options; lets both go, then ends
// the process with body's result. The libraries' own teardown at process
// exit is skipped: Qt's audio output waits on the sound server there and can
// hang or abort. Whatever must reach a disk is written in body.
[[noreturn]] void RunAndExit(int argc, char** argv, const std::function<int(QtBackend&, int, char**)>& body);
