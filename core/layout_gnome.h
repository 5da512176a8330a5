// GNOME Mahjongg's ".map" files: XML with one <map name="..."> per layout,
// each of <layer z="..."> elements holding <tile x y>, <row left right y>,
// <column x top bottom> and <block left right top bottom>, in tiles (halves
// allowed); a "z" on an element overrides its layer's.
#pragma once

#include <string_view>
#include <vector>

#include "core/layout.h"

// One reading for each map in the file, in order; a file that is not a map
// file at all gives one reading with the error.
std::vector<LayoutReading> ParseGnomeMaps(std::string_view text);
