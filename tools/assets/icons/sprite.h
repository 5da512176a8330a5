// Hand-placed pixel art: rows of symbols, each looked up in a legend of
// colours. '.' leaves the pixel as it was.
#pragma once

#include <QImage>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

using Sprite = std::span<const std::string_view>;

struct Ink {
    char symbol;
    QRgb colour;
};

// Pixels outside the image are skipped. Throws std::logic_error on a symbol
// the legend lacks, so that a typo in a drawing fails the generator instead
// of leaving a hole.
void Stamp(QImage& image, int left, int top, Sprite sprite, std::span<const Ink> legend);

// For static_assert: a drawing whose rows are all of one width.
template <size_t N>
constexpr bool IsRectangular(const std::array<std::string_view, N>& rows, size_t width) {
    for (const std::string_view row : rows)
        if (row.size() != width) return false;
    return true;
}

// The legend's colours in order, for the palette of an indexed bitmap.
std::vector<QRgb> Colours(std::span<const Ink> legend);
