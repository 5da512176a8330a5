// The end picture: a white Japanese castle among cherry blossoms under a blue
// sky, with GAME OVER across it in large golden capitals.
#pragma once

#include <QImage>

QImage PaintCastleGameOver();  // 800 × 600
