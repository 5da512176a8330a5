// The program's shell on a desktop, made in a file that sees nothing of Qt:
// the display's Display and the one Qt's headers take from Xlib cannot meet.
#pragma once

#include <memory>

#include "core/game.h"
#include "shell/solver_search.h"

class Desktop;
class Module;
class Registry;

class ShellOnDesktop {
public:
    // The main window shown and game 1 dealt, the solver's work the one given.
    ShellOnDesktop(Desktop& desktop, Registry& registry, const Module& program, SolverWork work);
    ~ShellOnDesktop();
    ShellOnDesktop(const ShellOnDesktop&) = delete;
    ShellOnDesktop& operator=(const ShellOnDesktop&) = delete;

    bool opened() const;  // false when the main window or the display could not be made
    const Game& game() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
