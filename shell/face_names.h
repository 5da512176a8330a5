// The faces' names a screen reader speaks. A tile's kind fixes its face in
// every tile set, the built-in one and those from modules alike.
#pragma once

#include <cstdint>
#include <string>

// In Russian; empty for a value that is no kind.
std::string TileFaceName(int32_t kind);
