#include "display/background.h"

#include <optional>
#include <utility>

#include "display/jpeg_picture.h"
#include "display/progress_scope.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"

namespace {

StretchedPicture::Key StretchKey(const Display& d, const Picture& picture) {
    return {&picture,
            picture.pixels.data(),
            picture.width,
            picture.height,
            d.geometry.boardWidth,
            d.geometry.boardHeight,
            d.frameDc.stretchMode};
}

// Reuses the previous stretch's pixels, so a resize costs no new allocation.
std::optional<StretchedPicture> Stretch(Display& d, const Picture& picture, const StretchedPicture::Key& key) {
    if (key.boardWidth <= 0 || key.boardHeight <= 0) return std::nullopt;
    std::optional<StretchedPicture> s = std::exchange(d.stretchedPicture, std::nullopt);
    if (!s) s.emplace();
    s->from = key;
    s->picture.format = PictureFormat::Color;
    s->picture.width = key.boardWidth;
    s->picture.height = key.boardHeight;
    s->picture.pixels.resize(size_t(key.boardWidth) * size_t(key.boardHeight));
    // The frame context's modes and colours, without its clip.
    DrawingContext to = d.frameDc;
    to.picture = &s->picture;
    to.clip.reset();
    SelectObject(d.sourceDc, const_cast<Picture*>(&picture));
    const bool drawn =
        StretchBlt(to, 0, 0, key.boardWidth, key.boardHeight, d.sourceDc, 0, 0, picture.width, picture.height, SRCCOPY);
    SelectObject(d.sourceDc, static_cast<Picture*>(nullptr));
    if (!drawn) return std::nullopt;
    return s;
}

// The whole picture onto the board area; its proportions are not kept. A
// whole repaint stretches it once per picture and size and copies that
// since; a clipped one never pays for a whole stretch.
void StretchOverBoard(Display& d, const Picture& picture) {
    const StretchedPicture::Key key = StretchKey(d, picture);
    const auto kept = [&] { return d.stretchedPicture && d.stretchedPicture->from == key; };
    if (!kept() && !d.frameDc.clip) d.stretchedPicture = Stretch(d, picture, key);
    const bool fromKept = kept();
    SelectObject(d.sourceDc, fromKept ? &d.stretchedPicture->picture : const_cast<Picture*>(&picture));
    if (fromKept)
        BitBlt(d.frameDc, 0, 0, key.boardWidth, key.boardHeight, d.sourceDc, 0, 0, SRCCOPY);
    else
        StretchBlt(d.frameDc, 0, 0, d.geometry.boardWidth, d.geometry.boardHeight, d.sourceDc, 0, 0, picture.width,
                   picture.height, SRCCOPY);
    SelectObject(d.sourceDc, static_cast<Picture*>(nullptr));
}

}  // namespace

void DrawBackground(Display& d) {
    if (d.settings.BitmapBackground == 1 && d.backgroundPicture) {
        StretchOverBoard(d, *d.backgroundPicture);
        return;
    }
    d.stretchedPicture.reset();
    FillRect(d.frameDc, {0, 0, d.geometry.boardWidth, d.geometry.boardHeight}, d.backgroundBrush);
}

void DrawEndPicture(Display& d) {
    if (!d.endPicture) {
        ProgressScope progress(d);
        d.endPicture = JpegResourcePicture(d.jpeg, d.program, JPG_END, JPG_END_SIZE);
    }
    if (d.endPicture) StretchOverBoard(d, *d.endPicture);
}

std::string LoadBackgroundPicture(Display& d, const std::string& name) {
    d.stretchedPicture.reset();
    d.backgroundPicture.reset();
    d.decoderMessage.clear();
    d.backgroundPicture = name == DEFAULT_PATH ? JpegResourcePicture(d.jpeg, d.program, IDJ_DEF_BCKG, IDJ_DEF_BCKG_SIZE)
                                               : JpegFilePicture(d.jpeg, name);
    return std::exchange(d.decoderMessage, {});
}

void MakeBackgroundBrush(Display& d) {
    d.backgroundBrush = Brush{RgbFromColorref(COLORREF(d.settings.BackgroundColor)), false};
}
