// tanzuri-cli savegame: shows a saved game as the game would load it.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* SAVEGAME_USAGE = "usage: tanzuri-cli savegame FILE";

// args: what follows "savegame". Prints the game (0) or
// {"ok":false,"error":...} (1); a usage error goes to standard error (2).
int RunSavegameCommand(const std::vector<std::string>& args);
