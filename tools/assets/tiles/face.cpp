/*
 * Turns a kind number into a picture: a blank face is made first, then one function pointer from a
 * FaceArt table draws on it in place. DrawFace supplies the built-in table.
 */
#include "tools/assets/tiles/faces.h"

QImage DrawFaceWith(const FaceArt& art, int kind) {
    QImage face = art.blank();
    // Numbers restart at 1 in each numbered family except the winds, which start at 0: kind 14 is
    // bamboo 4, kind 31 is wind 0.
    if (kind >= 1 && kind <= 9)
        art.dots(face, kind);
    else if (kind >= 11 && kind <= 19)
        art.bamboo(face, kind - 10);
    else if (kind == 20)
        art.greenDragon(face);
    else if (kind >= 21 && kind <= 29)
        art.characters(face, kind - 20);
    else if (kind == 30)
        art.redDragon(face);
    else if (kind >= 31 && kind <= 34)
        art.wind(face, kind - 31);
    else if (kind >= 35 && kind <= 38)
        art.flower(face, kind - 34);
    else if (kind >= 39 && kind <= 42)
        art.season(face, kind - 38);
    // A kind outside 1..42 matches no branch and comes back blank too.
    return face;  // kind 10, the white dragon, stays blank
}

QImage DrawFace(int kind) {
    constexpr FaceArt art{BlankFace,     DrawDots,        DrawBamboo, DrawCharacters, DrawWind,
                          DrawRedDragon, DrawGreenDragon, DrawFlower, DrawSeason};
    return DrawFaceWith(art, kind);
}
