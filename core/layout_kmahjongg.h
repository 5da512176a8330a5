// KMahjongg's layouts: a ".layout" grid (format 1.0, always 32 × 16 cells
// and 5 layers, or 1.1 with its own "w", "h" and "d" lines) where "1" marks
// a tile's top-left cell, and a ".desktop" file that names it.
#pragma once

#include <string>
#include <string_view>

#include "core/layout.h"

LayoutReading ParseKMahjonggLayout(std::string_view text);

struct KMahjonggDescription {
    std::string name;      // the Russian one when the file has it
    std::string fileName;  // the ".layout" beside it
};

// Nothing named when the text has no [KMahjonggLayout] group with a FileName.
std::optional<KMahjonggDescription> ParseKMahjonggDesktop(std::string_view text);
