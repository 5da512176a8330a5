// Characters: the numeral in navy above 萬 (ten thousand) in red.
#include <array>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/glyph.h"

namespace {

constexpr std::array<const char*, 9> NUMERALS = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr GlyphStyle NUMERAL_STYLE{"Noto Sans CJK SC", 18, true};
constexpr GlyphStyle WAN_STYLE{"Noto Sans CJK SC", 22, true};

// The numeral fills the upper 18 rows, 萬 the rest below a blank row.
constexpr QRect NUMERAL_BOX(SAFE_AREA.left(), SAFE_AREA.top(), SAFE_AREA.width(), 18);
constexpr QRect WAN_BOX(SAFE_AREA.left(), SAFE_AREA.top() + 19, SAFE_AREA.width(), SAFE_AREA.height() - 19);

}  // namespace

void DrawCharacters(QImage& face, int count) {
    if (count < 1 || count > 9) return;
    const QImage numeral = RenderGlyph(QString::fromUtf8(NUMERALS[size_t(count - 1)]), NUMERAL_STYLE);
    DrawGlyph(face, numeral, NUMERAL_BOX, Ink::Navy);
    DrawGlyph(face, RenderGlyph(QString::fromUtf8("萬"), WAN_STYLE), WAN_BOX, Ink::Red);
}
