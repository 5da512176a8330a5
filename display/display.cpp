/*
 * Sets up, resizes and releases what the Display draws with. InitDisplay loads the tile set named
 * in the settings, or else the default one, and lays out the board last because the layout needs
 * the tile size. Resizing the frame and laying out the board are separate calls, and neither does
 * the other's work.
 */
#include "display/display.h"

#include <algorithm>

#include "display/background.h"
#include "display/tile_set_loading.h"
#include "platform/gdi/create.h"

void CreateFrame(Display& d, Size size) {
    d.frameDc = DrawingContext{};
    d.sourceDc = DrawingContext{};
    // Cut as the window's own surface is cut on a screen of absurd density.
    const int32_t width = std::min(size.cx, kMaxPictureSide);
    int32_t height = std::min(size.cy, kMaxPictureSide);
    // The width is kept and the height gives way. The product is taken in 64 bits because two
    // 32-bit sides could overflow, and the width test also guards the division.
    if (width > 0 && int64_t(width) * height > kMaxPicturePixels) height = int32_t(kMaxPicturePixels / width);
    d.frame = CreateCompatibleBitmap(width, height);
    // The context only points at the bitmap held in `d.frame`, so it must be cleared before that
    // bitmap is replaced or freed.
    d.frameDc.picture = d.frame ? &*d.frame : nullptr;
}

DisplayStart InitDisplay(Display& d, const LayoutInput& client, const AroundDecoding& decoding) {
    DisplayStart start;
    CreateFrame(d, {client.clientWidth, client.clientHeight});
    MakeBackgroundBrush(d);
    d.outlinePen = Pen{0x000000, false};
    TileSetLoad named = LoadTileSet(d, d.settings.TileSet, decoding);
    start.tileSetDecoderMessage = std::move(named.decoderMessage);
    if (!named) {
        start.tileSetRefused = true;
        // With the default refused too, `anyTileSet` stays false and no layout is made.
        if (!LoadTileSet(d, DEFAULT_PATH, decoding)) return start;
    }
    start.anyTileSet = true;
    // Over a colour there is nothing to decode, and nothing to wait for.
    if (d.settings.BitmapBackground)
        Decode(decoding, [&] { start.backgroundDecoderMessage = LoadBackgroundPicture(d, d.settings.BackgroundFile); });
    LayoutBoard(d, client);
    return start;
}

void RecreateFrame(Display& d, Size size) {
    d.frameDc = DrawingContext{};
    d.frame.reset();
    CreateFrame(d, size);
}

void LayoutBoard(Display& d, LayoutInput client) {
    // Whatever native size the caller passed is overwritten, in this function's own copy.
    client.nativeWidth = d.tileSet.TileWidth;
    client.nativeHeight = d.tileSet.TileHeight;
    d.geometry = ComputeLayout(client);
}

void ReleaseDisplay(Display& d) {
    d.frameDc = DrawingContext{};
    d.sourceDc = DrawingContext{};
    d.frame.reset();
    d.backgroundBrush = Brush{};
    d.tileSet.faceSheet.reset();
    d.tileSet.leftStrip.reset();
    d.tileSet.bottomStrip.reset();
    d.faces = PreparedFaces{};
    d.backgroundPicture.reset();
    d.endPicture.reset();
}
