/*
 * Decides whether a layout can be played and measures how much of the grid it takes up.
 * LayoutProblem returns the first reason it finds, and its checks build on one another: the
 * overlap test indexes a table by cell, which works only once each place is known to lie on the
 * grid. IsUtf8Text stands apart so that a name can also be judged without a layout.
 */
#include "core/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace {

std::string Where(const LayoutPlace& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

bool Inside(const LayoutPlace& p) {
    // A tile is two cells wide and high, so with 64 columns the largest x is 62; it takes one
    // layer only, so z may be 7.
    return p.x >= 0 && p.x + 2 <= LAYOUT_MAX_WIDTH && p.y >= 0 && p.y + 2 <= LAYOUT_MAX_HEIGHT && p.z >= 0 &&
           p.z < LAYOUT_MAX_LAYERS;
}

// Which place covers each cell, 1-based; 0 is empty.
using Cover = std::array<std::array<std::array<int16_t, LAYOUT_MAX_WIDTH>, LAYOUT_MAX_HEIGHT>, LAYOUT_MAX_LAYERS>;

}  // namespace

bool IsUtf8Text(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        // The lead byte's high bits give the length: 0xD0 >> 5 is 6, so two bytes. A continuation
        // byte such as 0x80 fits no case, gets 0 and is refused.
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (length == 0 || i + length > text.size()) return false;
        // For two bytes the mask is 0x7F >> 2 = 0x1F, so 0xD0 leaves 0x10, and a following 0x9F
        // makes it 0x41F.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end are not text.
        constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

std::optional<std::string> LayoutProblem(const Layout& layout) {
    const std::vector<LayoutPlace>& places = layout.places;
    if (layout.name.empty()) return "it has no name";
    if (!IsUtf8Text(layout.name)) return "its name is not UTF-8 text";
    if (places.empty()) return "it has no places";
    if (places.size() > LAYOUT_MAX_PLACES)
        return "it has " + std::to_string(places.size()) + " places, more than " + std::to_string(LAYOUT_MAX_PLACES);
    if (places.size() % 2 != 0)
        return "it has an odd number of places (" + std::to_string(places.size()) + "), so one tile has no pair";
    for (const LayoutPlace& p : places)
        if (!Inside(p))
            return "the place at " + Where(p) + " lies outside " + std::to_string(LAYOUT_MAX_WIDTH) + " × " +
                   std::to_string(LAYOUT_MAX_HEIGHT) + " cells and " + std::to_string(LAYOUT_MAX_LAYERS) + " layers";

    // make_unique zeroes the table, so all cells start out empty.
    auto cover = std::make_unique<Cover>();
    for (size_t i = 0; i < places.size(); ++i) {
        const LayoutPlace& p = places[i];
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                int16_t& owner = (*cover)[p.z][p.y + dy][p.x + dx];
                // The cell holds the earlier place's index plus one, hence the - 1 to name it.
                if (owner != 0) return "the places at " + Where(places[owner - 1]) + " and " + Where(p) + " overlap";
                owner = int16_t(i + 1);
            }
    }
    return std::nullopt;
}

LayoutSize SizeOf(const Layout& layout) {
    LayoutSize size;
    for (const LayoutPlace& p : layout.places) {
        // A tile at x = 4 also covers column 5, so six columns are needed; a layout without places
        // stays 0 in each direction.
        size.width = std::max(size.width, p.x + 2);
        size.height = std::max(size.height, p.y + 2);
        size.layers = std::max(size.layers, p.z + 1);
    }
    return size;
}
