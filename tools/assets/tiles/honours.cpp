// Winds in black and the two written dragons, each one large character.
#include <array>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/glyph.h"

namespace {

// Indexed by the wind number: 0 north, 1 south, 2 east, 3 west.
constexpr std::array<const char*, 4> kWinds = {"北", "南", "東", "西"};
// Shared by winds and dragons, so a change here alters all six characters alike.
constexpr GlyphStyle kHonourStyle{"Noto Sans CJK SC", 28, true};

}  // namespace

void DrawWind(QImage& face, int wind) {
    // An unknown wind leaves the face untouched and keeps the index inside kWinds.
    if (wind < 0 || wind > 3) return;
    DrawGlyph(face, RenderGlyph(QString::fromUtf8(kWinds[size_t(wind)]), kHonourStyle), kSafeArea, Ink::Black);
}

void DrawRedDragon(QImage& face) {
    DrawGlyph(face, RenderGlyph(QString::fromUtf8("中"), kHonourStyle), kSafeArea, Ink::Red);
}

void DrawGreenDragon(QImage& face) {
    DrawGlyph(face, RenderGlyph(QString::fromUtf8("發"), kHonourStyle), kSafeArea, Ink::Green);
}
