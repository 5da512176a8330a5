#include "tools/assets/tiles/faces.h"

QImage DrawFace(int kind) {
    QImage face = BlankFace();
    if (kind >= 1 && kind <= 9)
        DrawDots(face, kind);
    else if (kind >= 11 && kind <= 19)
        DrawBamboo(face, kind - 10);
    else if (kind == 20)
        DrawGreenDragon(face);
    else if (kind >= 21 && kind <= 29)
        DrawCharacters(face, kind - 20);
    else if (kind == 30)
        DrawRedDragon(face);
    else if (kind >= 31 && kind <= 34)
        DrawWind(face, kind - 31);
    else if (kind >= 35 && kind <= 38)
        DrawFlower(face, kind - 34);
    else if (kind >= 39 && kind <= 42)
        DrawSeason(face, kind - 38);
    return face;  // kind 10, the white dragon, stays blank
}
