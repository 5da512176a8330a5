#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

// The border runs diagonally across each corner, kBevel pixels in from it.
// Faces are copied as opaque rectangles, so the pixels outside the cut get
// kOutsideInk.
constexpr int kBevel = 2;
constexpr Ink kOutsideInk = Ink::Cream;

void Bevel(QImage& face, int cornerX, int cornerY, int stepX, int stepY) {
    for (int dy = 0; dy <= kBevel; ++dy)
        for (int dx = 0; dx + dy <= kBevel; ++dx)
            Plot(face, cornerX + dx * stepX, cornerY + dy * stepY, dx + dy < kBevel ? kOutsideInk : Ink::Black);
}

}  // namespace

QImage BlankFace() {
    QImage face(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
    face.fill(InkRgb(Ink::White));
    FillRect(face, 0, 0, kFaceWidth, 1, Ink::Black);
    FillRect(face, 0, kFaceHeight - 1, kFaceWidth, 1, Ink::Black);
    FillRect(face, 0, 0, 1, kFaceHeight, Ink::Black);
    FillRect(face, kFaceWidth - 1, 0, 1, kFaceHeight, Ink::Black);
    Bevel(face, 0, 0, 1, 1);
    Bevel(face, kFaceWidth - 1, 0, -1, 1);
    Bevel(face, 0, kFaceHeight - 1, 1, -1);
    Bevel(face, kFaceWidth - 1, kFaceHeight - 1, -1, -1);
    return face;
}
