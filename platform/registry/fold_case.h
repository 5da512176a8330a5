// Key and value names compare without regard to case, as on Windows, for the
// letters a player is likely to use: ASCII, Latin-1 and Cyrillic. Other
// characters, and bytes that are not UTF-8, compare exactly.
#pragma once

#include <string>
#include <string_view>

// The name in capitals; always the same length in bytes as the name.
std::string FoldCase(std::string_view name);
