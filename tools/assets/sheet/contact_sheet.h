// One picture that shows every picture of the game at its real size, each
// with its file name, so a reviewer sees all the art at a glance.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct SheetEntry {
    QString label;
    QImage image;  // shown pixel for pixel
};

// feature, when not null, stands alone on the left; the small entries flow
// beside it; the large ones (wider than the space beside it) follow below.
QImage PaintContactSheet(const SheetEntry* feature, const std::vector<SheetEntry>& small,
                         const std::vector<SheetEntry>& large);
