// The built-in background: an evening sky with the sun setting over a lake
// behind a dark tree line.
#pragma once

#include <QImage>

QImage PaintSunsetLake();  // 800 × 600
