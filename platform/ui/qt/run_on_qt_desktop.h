// The program's whole run on the Qt desktop, and its quick end.
#pragma once

#include <functional>

class Desktop;
class Module;

// Makes the QApplication (which takes Qt's own options out of argc and
// argv) and the desktop, runs body, lets both go and ends the process with
// body's result. The libraries' own teardown at process exit is skipped:
// Qt's audio output waits on the sound server there and can hang or abort.
// Whatever must reach a disk is written in body.
[[noreturn]] void RunOnQtDesktop(int& argc, char** argv, const Module& program,
                                 const std::function<int(Desktop&)>& body);
