// Characters, winds and dragons: the built-in set's characters, rendered
// with smooth edges at three times the size from Debian's Noto CJK fonts.
#include <QFont>
#include <QFontInfo>
#include <QPainterPath>

#include <array>
#include <stdexcept>
#include <string>

#include "tools/assets/tiles/hd/hd_faces.h"

namespace {

constexpr std::array<const char*, 9> NUMERALS = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::array<const char*, 4> WINDS = {"北", "南", "東", "西"};

// The text's outline, centred in box. Throws std::logic_error when the font
// is missing or the character does not fit, so nothing is silently cut.
void DrawGlyph(QImage& face, const char* text, int pixelSize, const QRectF& box, Ink ink) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != font.family()) throw std::logic_error("font missing: Noto Sans CJK SC");
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf8(text));
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty()) throw std::logic_error(std::string("font has no glyph for ") + text);
    if (bounds.width() > box.width() || bounds.height() > box.height())
        throw std::logic_error(std::string("glyph ") + text + " larger than its box");
    path.translate(box.center() - bounds.center());
    QPainter p(&face);
    Smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(InkColor(ink));
    p.drawPath(path);
}

// The numeral fills the upper part, 萬 the rest, as in the built-in set.
const QRectF NUMERAL_BOX(HD_SAFE_AREA.left(), HD_SAFE_AREA.top(), HD_SAFE_AREA.width(), 18 * HD_SCALE);
const QRectF WAN_BOX(HD_SAFE_AREA.left(), HD_SAFE_AREA.top() + 19 * HD_SCALE, HD_SAFE_AREA.width(),
                     HD_SAFE_AREA.height() - 19 * HD_SCALE);

}  // namespace

void HdDrawCharacters(QImage& face, int count) {
    if (count < 1 || count > 9) return;
    DrawGlyph(face, NUMERALS[size_t(count - 1)], 18 * HD_SCALE, NUMERAL_BOX, Ink::Navy);
    DrawGlyph(face, "萬", 22 * HD_SCALE, WAN_BOX, Ink::Red);
}

void HdDrawWind(QImage& face, int wind) {
    if (wind < 0 || wind > 3) return;
    DrawGlyph(face, WINDS[size_t(wind)], 28 * HD_SCALE, HD_SAFE_AREA, Ink::Black);
}

void HdDrawRedDragon(QImage& face) { DrawGlyph(face, "中", 28 * HD_SCALE, HD_SAFE_AREA, Ink::Red); }

void HdDrawGreenDragon(QImage& face) { DrawGlyph(face, "發", 28 * HD_SCALE, HD_SAFE_AREA, Ink::Green); }
