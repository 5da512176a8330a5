/*
 * Paints rectangles and symbol sprites one pixel at a time through Plot, whose bounds check does
 * the clipping for both.
 */
#include "tools/assets/tiles/pixel_art.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// The first matching entry wins if a legend lists a symbol twice.
Ink Lookup(char symbol, std::span<const Legend> legend) {
    for (const Legend& entry : legend)
        if (entry.symbol == symbol) return entry.ink;
    throw std::logic_error(std::string("sprite symbol without ink: '") + symbol + "'");
}

}  // namespace

void Plot(QImage& image, int x, int y, Ink ink) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    image.setPixel(x, y, InkRgb(ink));
}

void FillRect(QImage& image, int left, int top, int width, int height, Ink ink) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) Plot(image, x, y, ink);
}

// Rows may differ in length; a short row leaves the rest untouched. Lookup runs before Plot clips,
// so an unknown symbol throws even outside the image.
void Stamp(QImage& image, int left, int top, Sprite sprite, std::span<const Legend> legend) {
    for (size_t row = 0; row < sprite.size(); ++row)
        for (size_t column = 0; column < sprite[row].size(); ++column)
            if (sprite[row][column] != '.')
                Plot(image, left + int(column), top + int(row), Lookup(sprite[row][column], legend));
}

// The longest row counts; an empty sprite gives 0.
int SpriteWidth(Sprite sprite) {
    size_t width = 0;
    for (const std::string_view line : sprite) width = std::max(width, line.size());
    return int(width);
}
