#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

// The border runs diagonally across each corner, BEVEL pixels in from it.
// Faces are copied as opaque rectangles, so the pixels outside the cut get
// OUTSIDE_INK.
constexpr int BEVEL = 2;
constexpr Ink OUTSIDE_INK = Ink::Cream;

void Bevel(QImage& face, int cornerX, int cornerY, int stepX, int stepY) {
    for (int dy = 0; dy <= BEVEL; ++dy)
        for (int dx = 0; dx + dy <= BEVEL; ++dx)
            Plot(face, cornerX + dx * stepX, cornerY + dy * stepY, dx + dy < BEVEL ? OUTSIDE_INK : Ink::Black);
}

}  // namespace

QImage BlankFace() {
    QImage face(FACE_WIDTH, FACE_HEIGHT, QImage::Format_RGB32);
    face.fill(InkRgb(Ink::White));
    FillRect(face, 0, 0, FACE_WIDTH, 1, Ink::Black);
    FillRect(face, 0, FACE_HEIGHT - 1, FACE_WIDTH, 1, Ink::Black);
    FillRect(face, 0, 0, 1, FACE_HEIGHT, Ink::Black);
    FillRect(face, FACE_WIDTH - 1, 0, 1, FACE_HEIGHT, Ink::Black);
    Bevel(face, 0, 0, 1, 1);
    Bevel(face, FACE_WIDTH - 1, 0, -1, 1);
    Bevel(face, 0, FACE_HEIGHT - 1, 1, -1);
    Bevel(face, FACE_WIDTH - 1, FACE_HEIGHT - 1, -1, -1);
    return face;
}
