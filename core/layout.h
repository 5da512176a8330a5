// A layout: the tile places of one heap, as plain data, and what makes one playable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int LAYOUT_MAX_PLACES = 288;
constexpr int LAYOUT_MAX_WIDTH = 64;   // half-tile cells
constexpr int LAYOUT_MAX_HEIGHT = 32;  // half-tile cells
constexpr int LAYOUT_MAX_LAYERS = 8;

// The top-left cell of a tile on the half-tile grid and its layer; a tile
// covers x..x+1 and y..y+1.
struct LayoutPlace {
    int x = 0;
    int y = 0;
    int z = 0;

    friend auto operator<=>(const LayoutPlace&, const LayoutPlace&) = default;
};

struct Layout {
    std::string name;
    std::vector<LayoutPlace> places;
};

// Whether text is well-formed UTF-8, as a name must be to be shown.
bool IsUtf8Text(std::string_view text);

// Why a player could not play the layout, in words, or nothing when it is playable.
std::optional<std::string> LayoutProblem(const Layout& layout);

// Columns, rows and layers the places take up, counted from the grid's origin.
struct LayoutSize {
    int width = 0;
    int height = 0;
    int layers = 0;
};
LayoutSize SizeOf(const Layout& layout);

// Either a layout or why the text is not one.
struct LayoutReading {
    std::optional<Layout> layout;
    std::string error;
};

// Larger files are refused before they are read: no layout needs this much.
constexpr size_t LAYOUT_MAX_FILE_BYTES = 1 << 20;
