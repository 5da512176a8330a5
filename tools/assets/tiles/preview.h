// A picture for judging the set by eye: the face sheet beside a few tiles
// assembled the way the board draws them, with their slanted sides, stacked,
// with and without the outline, on two backgrounds.
#pragma once

#include <QImage>

QImage DrawPreview(const QImage& sheet, const QImage& leftSide, const QImage& bottomSide);
