// The program's icon and the setup dialog's three group-box icons, each at
// any of the usual sizes: 16 pixels is hand-placed pixel art, larger sizes
// are smooth drawings. Transparent around the picture.
#pragma once

#include <QImage>

QImage DrawProgramIcon(int size);  // a tile with the red dragon
QImage DrawGameIcon(int size);     // a matched pair of tiles
QImage DrawViewIcon(int size);     // a window showing the board
QImage DrawHintsIcon(int size);    // a lit bulb
