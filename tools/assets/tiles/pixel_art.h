// Hand-placed pixel drawing on true-colour images that hold palette inks only.
#pragma once

#include <QImage>
#include <span>
#include <string_view>

#include "tools/assets/tiles/palette.h"

// Rows of symbols; each symbol is looked up in a legend, and '.' leaves the
// pixel as it was.
using Sprite = std::span<const std::string_view>;

struct Legend {
    char symbol;
    Ink ink;
};

// Pixels outside the image are skipped.
void Plot(QImage& image, int x, int y, Ink ink);
void FillRect(QImage& image, int left, int top, int width, int height, Ink ink);

// Throws std::logic_error on a symbol that the legend lacks, so that a typo
// in a drawing fails the generator instead of leaving a hole.
void Stamp(QImage& image, int left, int top, Sprite sprite, std::span<const Legend> legend);

int SpriteWidth(Sprite sprite);
