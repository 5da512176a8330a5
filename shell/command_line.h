// The program's own command line: one saved game to load, --help or
// --version. It is read before anything else, Qt and the display included.
#pragma once

#include <span>
#include <string>

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    std::string file;   // Run: the saved game named, empty when none
    std::string fault;  // Refuse: what was wrong, one line
};

// arguments without the program's name; "--" ends the options.
CommandLine ReadCommandLine(std::span<const char* const> arguments);

inline constexpr const char* USAGE =
    "usage: velmora-tanzuri [FILE.tzs]\n"
    "Mahjong solitaire on the turtle heap of 144 tiles. FILE.tzs, when given, is a saved game to load;\n"
    "a copy of the game that already runs loads it instead.\n"
    "  --help     this text\n"
    "  --version  the program's version\n";
