#include "display/faces.h"

#include "display/display.h"
#include "platform/gdi/area_average.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/create.h"

namespace {

// Keeps or drops whole rows and columns, so only the source's colours
// appear; or, smoothing a picture made smaller, averages what each new pixel
// covers. Enlarging always keeps whole pixels: averaging cannot add detail.
bool Scale(const Picture& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, Picture& target, int32_t x, int32_t y,
           int32_t w, int32_t h, bool smooth) {
    // A picture too wide to average is stretched instead.
    if (smooth && w <= sw && h <= sh && (w < sw || h < sh) && AreaAverage(source, sx, sy, sw, sh, target, x, y, w, h))
        return true;
    DrawingContext from;
    from.picture = const_cast<Picture*>(&source);
    DrawingContext to;
    to.picture = &target;
    SetStretchBltMode(to, COLORONCOLOR);
    return StretchBlt(to, x, y, w, h, from, sx, sy, sw, sh, SRCCOPY);
}

std::optional<Picture> ScaledFaces(const Picture& sheet, int32_t w0, int32_t h0, int32_t w, int32_t h, bool smooth) {
    std::optional<Picture> prepared = CreateCompatibleBitmap(FACE_COLUMNS * (w + 1), FACE_ROWS * (h + 1));
    if (!prepared) return std::nullopt;
    for (int32_t n = 0; n < FACE_COLUMNS * FACE_ROWS; ++n) {
        const int32_t i = n % FACE_COLUMNS, j = n / FACE_COLUMNS;
        Scale(sheet, i * (w0 + 1), j * (h0 + 1), w0, h0, *prepared, i * (w + 1), j * (h + 1), w, h, smooth);
    }
    return prepared;
}

struct Sheared {
    std::optional<Picture> picture;
    std::optional<Picture> mask;
};

// Column x of the scaled side moves down by d - x. The side is scaled before
// it is sheared, so smoothing never mixes in the white around it and the
// mask keeps the same pixels either way.
Sheared LeftSide(const Picture& strip, int32_t h0, int32_t d0, int32_t h, int32_t d, bool smooth) {
    Sheared out;
    out.picture = CreateCompatibleBitmap(d, h + d);
    out.mask = CreateMonoBitmap(d, h + d);
    if (!out.picture || !out.mask) return {};
    std::fill(out.picture->pixels.begin(), out.picture->pixels.end(), 0xFFFFFFu);
    std::fill(out.mask->pixels.begin(), out.mask->pixels.end(), 1u);
    std::optional<Picture> scaled = CreateCompatibleBitmap(d, h - 1);
    if (!scaled || !Scale(strip, 0, 0, d0, h0 - 1, *scaled, 0, 0, d, h - 1, smooth)) return out;
    for (int32_t x = 0; x < d; ++x)
        for (int32_t y = 0; y < h - 1; ++y) {
            out.picture->at(x, d + y - x) = scaled->at(x, y);
            out.mask->at(x, d + y - x) = 0;
        }
    return out;
}

// Row y of the scaled side moves right by d - y.
Sheared BottomSide(const Picture& strip, int32_t w0, int32_t d0, int32_t w, int32_t d, bool smooth) {
    Sheared out;
    out.picture = CreateCompatibleBitmap(w + d, d);
    out.mask = CreateMonoBitmap(w + d, d);
    if (!out.picture || !out.mask) return {};
    std::fill(out.picture->pixels.begin(), out.picture->pixels.end(), 0xFFFFFFu);
    std::fill(out.mask->pixels.begin(), out.mask->pixels.end(), 1u);
    std::optional<Picture> scaled = CreateCompatibleBitmap(w, d);
    if (!scaled || !Scale(strip, 0, 0, w0, d0, *scaled, 0, 0, w, d, smooth)) return out;
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < d; ++y) {
            out.picture->at(d + x - y, y) = scaled->at(x, y);
            out.mask->at(d + x - y, y) = 0;
        }
    return out;
}

}  // namespace

PreparedFaces PrepareFaces(const CurrentTileSet& set, const BoardGeometry& g, bool smooth) {
    PreparedFaces faces;
    const int32_t w = g.tileWidth, h = g.tileHeight, d = g.tileDepth;
    if (w <= 0 || h <= 0 || d <= 0) return faces;
    if (set.faceSheet) faces.preparedSheet = ScaledFaces(*set.faceSheet, set.TileWidth, set.TileHeight, w, h, smooth);
    if (set.leftStrip) {
        Sheared left = LeftSide(*set.leftStrip, set.TileHeight, set.TileDepth, h, d, smooth);
        faces.leftPicture = std::move(left.picture);
        faces.leftMask = std::move(left.mask);
    }
    if (set.bottomStrip) {
        Sheared bottom = BottomSide(*set.bottomStrip, set.TileWidth, set.TileDepth, w, d, smooth);
        faces.bottomPicture = std::move(bottom.picture);
        faces.bottomMask = std::move(bottom.mask);
    }
    return faces;
}

void PrepareFaces(Display& d) {
    d.faces = PreparedFaces{};  // the old pictures go before the new ones are made
    d.faces = PrepareFaces(d.tileSet, d.geometry, d.settings.SmoothTiles);
}
