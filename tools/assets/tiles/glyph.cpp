/*
 * Makes a black-on-white mask of a text with RenderGlyph and lays it onto a face in a chosen ink
 * with DrawGlyph. Both tell ink from paper by comparing with exact white, which relies on
 * antialiasing being off: a grey edge pixel would count as full ink.
 */
#include "tools/assets/tiles/glyph.h"

#include <QFont>
#include <QPainter>

#include <stdexcept>
#include <string>

#include "tools/assets/tiles/pixel_art.h"

QImage RenderGlyph(const QString& text, const GlyphStyle& style) {
    QFont font(QString::fromUtf8(style.family));
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Qt quietly substitutes another font for a missing family; QFontInfo names the one really
    // matched, so a difference shows up here.
    if (QFontInfo(font).family() != font.family()) throw std::logic_error("font missing: " + std::string(style.family));

    const int canvas = style.pixelSize * 3;
    QImage image(canvas, canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();

    QRect inked;
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
    // Blank text, such as a single space, ends here too.
    if (inked.isEmpty()) throw std::logic_error("font has no glyph for " + text.toStdString());
    return image.copy(inked);
}

void DrawGlyph(QImage& face, const QImage& glyph, const QRect& box, Ink ink) {
    if (glyph.width() > box.width() || glyph.height() > box.height())
        throw std::logic_error("glyph of " + std::to_string(glyph.width()) + " x " + std::to_string(glyph.height()) +
                               " pixels larger than its box");
    // An odd spare pixel goes to the right: a glyph 7 wide in a box 10 wide has 1 free column
    // before it and 2 after.
    const int left = box.left() + (box.width() - glyph.width()) / 2;
    const int top = box.top() + (box.height() - glyph.height()) / 2;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) != qRgb(255, 255, 255)) Plot(face, left + x, top + y, ink);
}
