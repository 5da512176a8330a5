/*
 * Turns four grids of 16 by 16 symbols into icons with a transparent background. All four share
 * one legend, so the same letter means the same colour in every drawing, and a colour changed
 * there changes in each icon that uses it. FromSprite does the work for the four public functions,
 * which differ only in the grid they pass.
 */
#include "tools/assets/icons/small_icons.h"

#include <array>
#include <string_view>

#include "tools/assets/icons/sprite.h"

namespace {

using SmallRows = std::array<std::string_view, SMALL_ICON>;

// Case matters: C, B, Y and S are darker shades of their small letters, while w and W are two
// separate whites. qRgb gives full opacity, so these colours bring no half-transparent pixels into
// the icons.
constexpr std::array<Ink, 17> INKS = {{
    {'k', qRgb(60, 44, 32)},     // tile outline
    {'w', qRgb(255, 255, 250)},  // tile face
    {'v', qRgb(230, 226, 212)},
    {'c', qRgb(240, 224, 170)},  // tile sides
    {'C', qRgb(186, 156, 98)},
    {'r', qRgb(222, 20, 20)},
    {'b', qRgb(30, 70, 210)},
    {'B', qRgb(14, 30, 120)},
    {'y', qRgb(255, 224, 64)},
    {'Y', qRgb(200, 140, 0)},
    {'h', qRgb(255, 250, 190)},  // lit glass, the sky at the horizon
    {'s', qRgb(200, 200, 206)},  // metal, window frame
    {'S', qRgb(120, 120, 130)},
    {'d', qRgb(50, 50, 60)},
    {'o', qRgb(246, 150, 70)},  // the sunset in the window
    {'p', qRgb(120, 64, 130)},
    {'W', qRgb(255, 255, 255)},
}};

// The program: a tile with the red dragon.
constexpr SmallRows PROGRAM_16 = {
    "....kkkkkkkkkkk.", "...ckwwwwwwwwwk.", "..cckwwwwrwwwwk.", "..cckwrrrrrrrwk.",
    "..cckwrwwrwwrwk.", "..cckwrwwrwwrwk.", "..cckwrrrrrrrwk.", "..cckwwwwrwwwwk.",
    "..cckwwwwrwwwwk.", "..cckwwwwrwwwwk.", "..cckwwwwwwwwwk.", "..cckvvvvvvvvvk.",
    "..cckkkkkkkkkkk.", "..kcccccccccck..", "..kCCCCCCCCCk...", "...kkkkkkkkk....",
};

// The game: a matched pair of one-dot tiles.
constexpr SmallRows GAME_16 = {
    "......kkkkkkkkkk", ".....ckwwwwwwwwk", "....cckwwwbbwwwk", "....cckwwbrrbwwk",
    "....cckwwbrrbwwk", "....cckwwwbbwwwk", "..kkkkkkkkkwwwwk", ".ckwwwwwwwkvvvvk",
    "cckwwbbwwwkkkkkk", "cckwbrrbwwkcccc.", "cckwbrrbwwkCCC..", "cckwwbbwwwk.....",
    "cckvvvvvvvk.....", "cckkkkkkkkk.....", "Ccccccccck......", "CCCCCCCCk.......",
};

// The view: a window showing two tiles before the sunset.
constexpr SmallRows VIEW_16 = {
    "................", "dddddddddddddddd", "dBBBBBbbbbbbbWWd", "dBBBBBbbbbbbbWWd",
    "dssssssssssssssd", "dsppppppppppppsd", "dsppkkkkkkkkkpsd", "dspckwwwkwwwkpsd",
    "dsockwrwkwrwkosd", "dsockwrwkwrwkosd", "dsockwwwkwwwkosd", "dshckkkkkkkkkhsd",
    "dshccccccccchhsd", "dshhhhhhhhhhhhsd", "dddddddddddddddd", "................",
};

// The hints: a lit bulb.
constexpr SmallRows HINTS_16 = {
    ".......y........", "..y...kkkk...y..", "....kkhhyykk....", "...khhhyyyyYk...",
    "...khhyyyyyYk...", "yy.kyyyyyyyYk.yy", "...kyyyyyyYYk...", "...kyyyyyyYYk...",
    "....kyyyyYYk....", ".....kyyyYk.....", ".....kYyYYk.....", ".....kssssk.....",
    ".....kSSSSk.....", ".....kssssk.....", "......kSSk......", "................",
};

// Also catches a forgotten row: the array always has 16 elements, and one left out is an empty
// string, whose width is 0 and not 16. A row too many does not compile at all.
static_assert(IsRectangular(PROGRAM_16, SMALL_ICON) && IsRectangular(GAME_16, SMALL_ICON) &&
              IsRectangular(VIEW_16, SMALL_ICON) && IsRectangular(HINTS_16, SMALL_ICON));

QImage FromSprite(const SmallRows& rows) {
    // The format needs an alpha channel, as the surroundings of each picture are transparent.
    QImage image(SMALL_ICON, SMALL_ICON, QImage::Format_ARGB32);
    // Must come before Stamp, which skips every '.'. In the first row of PROGRAM_16 the outline
    // fills columns 4 to 14, and columns 0 to 3 and 15 keep the transparency set here.
    image.fill(Qt::transparent);
    Stamp(image, 0, 0, rows, INKS);
    return image;
}

}  // namespace

// These four take no size and give 16 pixels a side, so a caller that wants another size has to
// choose the smooth drawing itself.
QImage SmallProgramIcon() { return FromSprite(PROGRAM_16); }
QImage SmallGameIcon() { return FromSprite(GAME_16); }
QImage SmallViewIcon() { return FromSprite(VIEW_16); }
QImage SmallHintsIcon() { return FromSprite(HINTS_16); }
