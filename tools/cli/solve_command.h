// tanzuri-cli solve and classify: the solver's verdicts as JSON lines.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* SOLVE_USAGE = "usage: tanzuri-cli solve N|--save FILE.tzs [--nodes K]";
inline constexpr const char* CLASSIFY_USAGE =
    "usage: tanzuri-cli classify FIRST LAST [--jobs J] [--nodes K] (1..65535)";

// args: what follows "solve": N, or --save FILE.tzs; then optionally
// --nodes K. Prints the verdict (0), a refused saved game (1), or a usage
// error on standard error (2).
int RunSolveCommand(const std::vector<std::string>& args);

// args: what follows "classify": FIRST LAST [--jobs J] [--nodes K]. One line
// per game in number order, then the totals.
int RunClassifyCommand(const std::vector<std::string>& args);
