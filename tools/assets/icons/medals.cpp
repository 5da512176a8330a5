/*
 * Draws the strip of place images by stamping one shared medal shape in three sets of colours,
 * then the place's digit over it in the same set. The legend built from each set serves both the
 * drawing and MedalPalette, so a changed colour reaches the bitmap's palette by itself. MEDALS has
 * one entry fewer than the strip has cells, which leaves the last cell plain magenta.
 */
#include "tools/assets/icons/medals.h"

#include <array>
#include <string_view>

#include "tools/assets/icons/sprite.h"

namespace {

// Metal: light, middle, dark, rim. Ribbon: light, dark.
struct MedalColours {
    QRgb light, middle, dark, rim, ribbon, ribbonShade;
};

// Gold on red, silver on blue, bronze on green.
constexpr std::array<MedalColours, 3> MEDALS = {{
    {qRgb(255, 244, 160), qRgb(244, 196, 32), qRgb(188, 132, 8), qRgb(112, 68, 0), qRgb(232, 40, 40),
     qRgb(148, 12, 12)},
    {qRgb(255, 255, 255), qRgb(210, 214, 224), qRgb(146, 150, 164), qRgb(76, 80, 96), qRgb(56, 104, 232),
     qRgb(20, 40, 148)},
    {qRgb(244, 184, 128), qRgb(208, 128, 56), qRgb(150, 84, 28), qRgb(88, 42, 10), qRgb(40, 176, 72),
     qRgb(12, 100, 36)},
}};

// The medal and the digits may use only these six letters and '.'; Stamp throws on another symbol.
std::array<Ink, 6> Legend(const MedalColours& c) {
    return {{{'L', c.light}, {'M', c.middle}, {'D', c.dark}, {'O', c.rim}, {'a', c.ribbon}, {'A', c.ribbonShade}}};
}

// Two straps crossing above a round medal lit from the top left.
constexpr std::array<std::string_view, MEDAL_HEIGHT> MEDAL = {
    "..aaaA....Aaaa..", "...aaaA..Aaaa...", "....aaaAAaaa....", ".....aaAAaa.....", "......aAAa......",
    "......OOOO......", "....OOLLMMOO....", "....OLLMMMMO....", "...OLLMMMMMMO...", "...OLMMMMMMDO...",
    "...OLMMMMMMDO...", "...OMMMMMMDDO...", "....OMMMMDDO....", "....OODDDDOO....", "......OOOO......",
};

// A row that is too long or too short stops the build instead of shifting the drawing.
static_assert(IsRectangular(MEDAL, MEDAL_WIDTH));

using Digit = std::array<std::string_view, 6>;

constexpr std::array<Digit, 3> DIGITS = {{
    {".O.", "OO.", ".O.", ".O.", ".O.", "OOO"},
    {"OO.", "..O", "..O", ".O.", "O..", "OOO"},
    {"OO.", "..O", ".O.", "..O", "..O", "OO."},
}};

static_assert(IsRectangular(DIGITS[0], 3) && IsRectangular(DIGITS[1], 3) && IsRectangular(DIGITS[2], 3));

}  // namespace

QImage DrawMedals() {
    QImage strip(MEDAL_WIDTH * MEDAL_COUNT, MEDAL_HEIGHT, QImage::Format_RGB32);
    strip.fill(TRANSPARENT_MAGENTA);
    for (size_t i = 0; i < MEDALS.size(); ++i) {
        const auto legend = Legend(MEDALS[i]);
        const int left = int(i) * MEDAL_WIDTH;
        Stamp(strip, left, 0, MEDAL, legend);
        // The digit covers columns 7 to 9 and rows 7 to 12, inside the disc; its dots let the
        // metal show through.
        Stamp(strip, left + 7, 7, DIGITS[i], legend);
    }
    return strip;
}

std::vector<QRgb> MedalPalette() {
    std::vector<QRgb> palette = {TRANSPARENT_MAGENTA};
    // Gives 1 + 3 * 6 = 19 entries, within the 256 of an 8-bit bitmap.
    for (const MedalColours& c : MEDALS)
        for (const Ink& ink : Legend(c)) palette.push_back(ink.colour);
    return palette;
}
