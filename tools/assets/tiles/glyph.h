// Chinese characters from Debian's Noto CJK fonts, rendered without
// antialiasing so that they stay crisp pixel art in a single ink.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "tools/assets/tiles/palette.h"

struct GlyphStyle {
    const char* family;  // "Noto Serif CJK SC", ...
    int pixelSize;
    bool bold;
};

// The inked pixels of text, cropped to their bounding box: black on white.
QImage RenderGlyph(const QString& text, const GlyphStyle& style);

// Draws the glyph in ink, centred in box. Throws std::logic_error when it
// does not fit, so that a size change cannot silently cut a character.
void DrawGlyph(QImage& face, const QImage& glyph, const QRect& box, Ink ink);
