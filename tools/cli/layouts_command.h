// tanzuri-cli layouts: every layout the game can find, ours and the peers'.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* LAYOUTS_USAGE = "usage: tanzuri-cli layouts";

// args: what follows "layouts". Prints one JSON line for each layout found,
// {"name","origin","path","places","size":[w,h],"layers"}, or for one left
// out {"path","origin","name"?,"error"} (0); a usage error goes to standard
// error (2).
int RunLayoutsCommand(const std::vector<std::string>& args);
