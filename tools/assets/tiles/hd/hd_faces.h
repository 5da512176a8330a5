// The faces of "Velmora HD": the built-in set's faces drawn again, natively
// at three times the size, with smooth lines and figures. Each draws on a
// blank face and keeps inside the area that survives the outline crop.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include "tools/assets/tiles/palette.h"

inline constexpr int HD_SCALE = 3;
inline constexpr int HD_FACE_WIDTH = 36 * HD_SCALE;   // 108
inline constexpr int HD_FACE_HEIGHT = 46 * HD_SCALE;  // 138
inline constexpr int HD_TILE_DEPTH = 6 * HD_SCALE;    // 18
// Lines of one pixel in the built-in set are two here: at three times the
// size a line stays a line, not a band.
inline constexpr qreal HD_LINE = 2;
// The outline crop takes the last two columns and rows of a face as shown,
// up to about three of these; drawings stay six pixels in from every edge.
inline const QRectF HD_SAFE_AREA(6, 6, HD_FACE_WIDTH - 12, HD_FACE_HEIGHT - 12);

inline QColor InkColor(Ink ink) { return QColor::fromRgb(InkRgb(ink)); }

// Faces are painted with smooth edges.
inline void Smooth(QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }

QImage HdBlankFace();
void HdDrawDots(QImage& face, int count);    // 1..9
void HdDrawBamboo(QImage& face, int count);  // 1..9, the bird on 1
void HdDrawBird(QPainter& p);
void HdDrawCharacters(QImage& face, int count);  // 1..9
void HdDrawWind(QImage& face, int wind);         // 0 north, 1 south, 2 east, 3 west
void HdDrawRedDragon(QImage& face);
void HdDrawGreenDragon(QImage& face);
void HdDrawFlower(QImage& face, int number);  // 1..4: plum, orchid, chrysanthemum, bamboo
void HdDrawSeason(QImage& face, int number);  // 1..4: spring, summer, autumn, winter

// The face of kind 1..42 in the order of the face sheet.
QImage HdDrawFace(int kind);
