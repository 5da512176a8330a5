#include "tools/assets/icons/toolbar.h"

#include <array>
#include <string_view>

#include "tools/assets/icons/sprite.h"

namespace {

constexpr std::array<Ink, 16> INKS = {{
    {'s', qRgb(192, 192, 192)},  // the button face: first, so it is index 0
    {'k', qRgb(0, 0, 0)},
    {'d', qRgb(64, 64, 64)},
    {'g', qRgb(128, 128, 128)},
    {'e', qRgb(224, 224, 224)},
    {'w', qRgb(255, 255, 255)},
    {'c', qRgb(238, 222, 168)},  // tile sides, as on the board
    {'C', qRgb(178, 152, 96)},
    {'r', qRgb(224, 16, 16)},
    {'R', qRgb(128, 0, 0)},
    {'b', qRgb(24, 88, 232)},
    {'B', qRgb(0, 0, 128)},
    {'l', qRgb(128, 184, 255)},
    {'y', qRgb(255, 216, 72)},
    {'Y', qRgb(176, 120, 0)},
    {'G', qRgb(0, 144, 32)},
}};

using Rows = std::array<std::string_view, TOOLBAR_HEIGHT>;

// A tile with a red ring: a fresh deal.
constexpr Rows NEW_GAME = {
    "....kkkkkkkkkkk.", "...ckwwwwwwwwwk.", "..cckwwwwwwwwwk.", "..cckwwwrrrwwwk.", "..cckwwrrrrrwwk.",
    "..cckwrrwwwrRwk.", "..cckwrrwwwrRwk.", "..cckwrRwwwRRwk.", "..cckwwRRRRRwwk.", "..cckwwwRRRwwwk.",
    "..cckwwwwwwwwwk.", "..cckwwwwwwwwwk.", "..cckkkkkkkkkkk.", "..Ccccccccccck..", "..CCCCCCCCCCk...",
};

// A tile with a red arrow back to the start: the same deal again.
constexpr Rows REPLAY = {
    "....kkkkkkkkkkk.", "...ckwwwwwwwwwk.", "..cckwwwwwwwwwk.", "..cckwwrwwwwwwk.", "..cckwrrwwwwwwk.",
    "..cckrrrrrrrrwk.", "..ckrrrrrrrrrwk.", "..cckRrRRRRRRwk.", "..cckwRrwwwwwwk.", "..cckwwRwwwwwwk.",
    "..cckwwwwwwwwwk.", "..cckwwwwwwwwwk.", "..cckkkkkkkkkkk.", "..Ccccccccccck..", "..CCCCCCCCCCk...",
};

// An open folder with an arrow leaving it.
constexpr Rows LOAD = {
    "................", "........GGG.....", ".......G...G....", "......G...GGGGG.", ".kkkk......GGG..",
    "kyyyyk......G...", "kyYYYykkkkkkk...", "kyYYYYYYYYYYk...", "kyYYkkkkkkkkkkkk", "kyYkyyyyyyyyyyk.",
    "kykyyyyyyyyyyk..", "kkyyyyyyyyyyk...", "kyyyyyyyyyyk....", "kkkkkkkkkkk.....", "................",
};

// A diskette: label above, metal shutter below.
constexpr Rows SAVE = {
    "kkkkkkkkkkkkkk..", "klwwwwwwwwwwBBk.", "klwggggggggwBBBk", "klwwwwwwwwwwBBBk", "klwggggggggwBBBk",
    "klwwwwwwwwwwBBBk", "klBBBBBBBBBBBBBk", "klBBBBBBBBBBBBBk", "klBBeeeeeeeeBBBk", "klBBeeddeeeeBBBk",
    "klBBeeddeeeeBBBk", "klBBeeddeeeeBBBk", "kBBBeeeeeeeeBBBk", "kkkkkkkkkkkkkkkk", "................",
};

// Two tiles with a blue question mark: show a pair.
constexpr Rows HINT = {
    "......kkkkkkkkkk", ".....ckwwwwwwwwk", "...kkkkkkkkkwwwk", "..ckwwwwwwwkwwwk", ".cckwbbbbbwkwwwk",
    ".cckbbwwwbbkwwwk", ".cckwwwwwbbkwwwk", ".cckwwwbbbwkkkkk", ".cckwwwbbwwkccc.", ".cckwwwbbwwkCC..",
    ".cckwwwwwwwk....", ".cckwwwbbwwk....", ".cckwwwbbwwk....", ".Cckkkkkkkkk....", ".CCCCCCCCCk.....",
};

// Two tiles with a blue arrow turning back: take the last pair back.
constexpr Rows UNDO = {
    "......kkkkkkkkkk", ".....ckwwwwwwwwk", "...kkkkkkkkkwwwk", "..ckwwwwwwwkwwwk", ".cckwwbwwwwkwwwk",
    ".cckwbbbbbwkwwwk", ".cckbbbbbbbkwwwk", ".cckwbbwwbbkkkkk", ".cckwwbwwbbkccc.", ".cckwwwwwbbkCC..",
    ".cckwwwwwbbk....", ".cckwwwwbbwk....", ".cckwwwbbwwk....", ".Cckkkkkkkkk....", ".CCCCCCCCCk.....",
};

// A loudspeaker with sound waves.
constexpr Rows SOUND = {
    "................", ".......k........", "......kk.....b..", ".....kek..b...b.", "....keek...b..b.",
    ".kkkkeek....b..b", ".kweeeek.b..b..b", ".kweegdk.b..b..b", ".kweegdk.b..b..b", ".kkkkgdk....b..b",
    "....kgdk...b..b.", ".....kdk..b...b.", "......kk.....b..", ".......k........", "................",
};

// The loudspeaker crossed out: silence.
constexpr Rows NO_SOUND = {
    "................", ".......k........", "......kk........", ".....kek........", "....keek........",
    ".kkkkeek.rr..rr.", ".kweeeek..rrrr..", ".kweegdk...rr...", ".kweegdk..rrrr..", ".kkkkgdk.rr..rr.",
    "....kgdk........", ".....kdk........", "......kk........", ".......k........", "................",
};

constexpr std::array<const Rows*, TOOLBAR_IMAGE_COUNT> IMAGES = {
    &NEW_GAME, &REPLAY, &LOAD, &SAVE, &HINT, &UNDO, &SOUND, &NO_SOUND,
};

constexpr bool AllRectangular() {
    for (const Rows* rows : IMAGES)
        if (!IsRectangular(*rows, TOOLBAR_IMAGE_WIDTH)) return false;
    return true;
}
static_assert(AllRectangular());

}  // namespace

QImage DrawToolbarStrip() {
    QImage strip(TOOLBAR_IMAGE_WIDTH * TOOLBAR_IMAGE_COUNT, TOOLBAR_HEIGHT, QImage::Format_RGB32);
    strip.fill(INKS[0].colour);
    for (size_t i = 0; i < IMAGES.size(); ++i) Stamp(strip, int(i) * TOOLBAR_IMAGE_WIDTH, 0, *IMAGES[i], INKS);
    return strip;
}

std::vector<QRgb> ToolbarPalette() { return Colours(INKS); }
