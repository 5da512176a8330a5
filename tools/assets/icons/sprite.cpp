/*
 * Copies symbol drawings into an image by looking up each symbol's colour, and lists those colours
 * for palettes.
 */
#include "tools/assets/icons/sprite.h"

#include <stdexcept>
#include <string>

void Stamp(QImage& image, int left, int top, Sprite sprite, std::span<const Ink> legend) {
    for (size_t row = 0; row < sprite.size(); ++row)
        for (size_t column = 0; column < sprite[row].size(); ++column) {
            const char symbol = sprite[row][column];
            if (symbol == '.') continue;
            const Ink* ink = nullptr;
            // The search does not stop at a match, so the last of two equal symbols wins.
            for (const Ink& entry : legend)
                if (entry.symbol == symbol) ink = &entry;
            // Checked before the bounds, so an unknown symbol throws even where its pixel would be
            // skipped.
            if (!ink) throw std::logic_error(std::string("sprite symbol without a colour: '") + symbol + "'");
            const int x = left + int(column), y = top + int(row);
            if (image.rect().contains(x, y)) image.setPixel(x, y, ink->colour);
        }
}

std::vector<QRgb> Colours(std::span<const Ink> legend) {
    std::vector<QRgb> colours;
    for (const Ink& entry : legend) colours.push_back(entry.colour);
    return colours;
}
