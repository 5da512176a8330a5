/*
 * Paints the board area from the picture or brush held in the Display, and fills those holders.
 * Drawing copes with an absent picture: the background falls back to the brush, and the end
 * picture is simply not drawn.
 */
#include "display/background.h"

#include <utility>

#include "display/jpeg_picture.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"

namespace {

// The whole picture onto the board area; its proportions are not kept.
void StretchOverBoard(Display& d, const Picture& picture) {
    SelectObject(d.sourceDc, const_cast<Picture*>(&picture));
    StretchBlt(d.frameDc, 0, 0, d.geometry.boardWidth, d.geometry.boardHeight, d.sourceDc, 0, 0, picture.width,
               picture.height, SRCCOPY);
    // Deselected at once, so the context keeps no pointer to a picture that a later load may free.
    SelectObject(d.sourceDc, static_cast<Picture*>(nullptr));
}

}  // namespace

void DrawBackground(Display& d) {
    if (d.settings.BitmapBackground && d.backgroundPicture) {
        StretchOverBoard(d, *d.backgroundPicture);
        return;
    }
    FillRect(d.frameDc, {0, 0, d.geometry.boardWidth, d.geometry.boardHeight}, d.backgroundBrush);
}

void DrawEndPicture(Display& d) {
    if (d.endPicture) StretchOverBoard(d, *d.endPicture);
}

void LoadEndPicture(Display& d) {
    // A failed decode leaves the holder empty, so the next call tries again.
    if (!d.endPicture) d.endPicture = JpegResourcePicture(d.jpeg, d.program, JPG_END, JPG_END_SIZE).picture;
}

std::string LoadBackgroundPicture(Display& d, const std::string& name) {
    // Dropped before decoding, so the old picture never stays on after a failed load.
    d.backgroundPicture.reset();
    PictureLoad load = name == DEFAULT_PATH ? JpegResourcePicture(d.jpeg, d.program, IDJ_DEF_BCKG, IDJ_DEF_BCKG_SIZE)
                                            : JpegFilePicture(d.jpeg, name);
    d.backgroundPicture = std::move(load.picture);
    return std::move(load.decoderMessage);
}

void MakeBackgroundBrush(Display& d) {
    d.backgroundBrush = Brush{RgbFromColorref(COLORREF(d.settings.BackgroundColor)), false};
}
