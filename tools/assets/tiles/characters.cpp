// Characters: the numeral in navy above 萬 (ten thousand) in red.
#include <array>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/glyph.h"

namespace {

constexpr std::array<const char*, 9> kNumerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr GlyphStyle kNumeralStyle{"Noto Sans CJK SC", 18, true};
constexpr GlyphStyle kWanStyle{"Noto Sans CJK SC", 22, true};

// The numeral fills the upper 18 rows, 萬 the rest below a blank row.
constexpr QRect kNumeralBox(kSafeArea.left(), kSafeArea.top(), kSafeArea.width(), 18);
constexpr QRect kWanBox(kSafeArea.left(), kSafeArea.top() + 19, kSafeArea.width(), kSafeArea.height() - 19);

}  // namespace

void DrawCharacters(QImage& face, int count) {
    if (count < 1 || count > 9) return;
    const QImage numeral = RenderGlyph(QString::fromUtf8(kNumerals[size_t(count - 1)]), kNumeralStyle);
    DrawGlyph(face, numeral, kNumeralBox, Ink::Navy);
    DrawGlyph(face, RenderGlyph(QString::fromUtf8("萬"), kWanStyle), kWanBox, Ink::Red);
}
