// tanzuri-cli scores: the high-score table as the game reads it from the
// machine-wide registry branch.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* SCORES_USAGE = "usage: tanzuri-cli scores";

// args: what follows "scores", which is nothing. Prints
// {"scores":[{"time":[h,m,s],"date":"YYYY-MM-DD","game":N,"name":"…"},...]},
// the filled entries in table order (0); a usage error goes to standard
// error (2).
int RunScoresCommand(const std::vector<std::string>& args);
