// Winds in black and the two written dragons, each one large character.
#include <array>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/glyph.h"

namespace {

// The wind argument indexes this table directly, so the order fixes the numbering: 0 is north, 1
// south, 2 east and 3 west.
constexpr std::array<const char*, 4> WINDS = {"北", "南", "東", "西"};
constexpr GlyphStyle HONOUR_STYLE{"Noto Sans CJK SC", 28, true};

}  // namespace

void DrawWind(QImage& face, int wind) {
    // Any other number leaves the face as it was and never reaches the table.
    if (wind < 0 || wind > 3) return;
    DrawGlyph(face, RenderGlyph(QString::fromUtf8(WINDS[size_t(wind)]), HONOUR_STYLE), SAFE_AREA, Ink::Black);
}

void DrawRedDragon(QImage& face) {
    DrawGlyph(face, RenderGlyph(QString::fromUtf8("中"), HONOUR_STYLE), SAFE_AREA, Ink::Red);
}

void DrawGreenDragon(QImage& face) {
    DrawGlyph(face, RenderGlyph(QString::fromUtf8("發"), HONOUR_STYLE), SAFE_AREA, Ink::Green);
}
