// The faces of the built-in tile set, one function for each family. Each
// draws onto a blank face (white, black border, bevelled corners) and keeps
// inside the area that survives the painter's outline crop.
#pragma once

#include <QImage>
#include <QRect>

inline constexpr int FACE_WIDTH = 36;
inline constexpr int FACE_HEIGHT = 46;
inline constexpr int KIND_COUNT = 42;

// The last two columns and rows are cropped when tiles are drawn with an
// outline, so drawings stay within columns 2..32 and rows 2..42.
inline constexpr int SAFE_LEFT = 2;
inline constexpr int SAFE_TOP = 2;
inline constexpr int SAFE_RIGHT = 32;
inline constexpr int SAFE_BOTTOM = 42;
inline constexpr QRect SAFE_AREA(SAFE_LEFT, SAFE_TOP, SAFE_RIGHT - SAFE_LEFT + 1, SAFE_BOTTOM - SAFE_TOP + 1);

QImage BlankFace();

void DrawDots(QImage& face, int count);        // 1..9
void DrawBamboo(QImage& face, int count);      // 1..9, the bird on 1
void DrawCharacters(QImage& face, int count);  // 1..9
void DrawWind(QImage& face, int wind);         // 0 north, 1 south, 2 east, 3 west
void DrawRedDragon(QImage& face);
void DrawGreenDragon(QImage& face);
void DrawFlower(QImage& face, int number);  // 1..4: plum, orchid, chrysanthemum, bamboo
void DrawSeason(QImage& face, int number);  // 1..4: spring, summer, autumn, winter

// The face of kind 1..42 in the order of the face sheet.
QImage DrawFace(int kind);

// A set's drawing of each family; the built-in set and the HD set share the
// order of kinds through it.
struct FaceArt {
    QImage (*blank)();
    void (*dots)(QImage&, int);
    void (*bamboo)(QImage&, int);
    void (*characters)(QImage&, int);
    void (*wind)(QImage&, int);
    void (*redDragon)(QImage&);
    void (*greenDragon)(QImage&);
    void (*flower)(QImage&, int);
    void (*season)(QImage&, int);
};

QImage DrawFaceWith(const FaceArt& art, int kind);
