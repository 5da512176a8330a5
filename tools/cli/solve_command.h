// tanzuri-cli solve and classify: the solver's verdicts as JSON lines.
#pragma once

#include <string>
#include <vector>

// args: what follows "solve": N, or --save FILE.tzs; then optionally
// --nodes K. Prints the verdict (0), a refused saved game (1), or a usage
// error on standard error (2).
int RunSolveCommand(const std::vector<std::string>& args);

// args: what follows "classify": FIRST LAST [--jobs J] [--nodes K]. One line
// per game in number order, then the totals.
int RunClassifyCommand(const std::vector<std::string>& args);
