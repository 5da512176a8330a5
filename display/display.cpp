#include "display/display.h"

#include <algorithm>

#include "display/background.h"
#include "display/progress_scope.h"
#include "display/tile_set_loading.h"
#include "platform/gdi/create.h"

Display::Display(Ui& ui, const DisplaySettings& settings, const Module& program)
    : ui(ui), settings(settings), program(program) {}

void CreateFrame(Display& d) {
    d.screenWidth = d.ui.GetSystemMetrics(SM_CXSCREEN);
    d.screenHeight = d.ui.GetSystemMetrics(SM_CYSCREEN);
    d.frameDc = DrawingContext{};
    d.sourceDc = DrawingContext{};
    // As large as the whole screen in the main window's device pixels, cut
    // as the window's own surface is cut on a screen of absurd density.
    const int32_t dpi = d.ui.GetDpiForWindow(d.mainWindow);
    const int32_t width = std::min(ScaleForDpi(d.screenWidth, dpi), kMaxPictureSide);
    int32_t height = std::min(ScaleForDpi(d.screenHeight, dpi), kMaxPictureSide);
    if (width > 0 && int64_t(width) * height > kMaxPicturePixels) height = int32_t(kMaxPicturePixels / width);
    d.frame = CreateCompatibleBitmap(width, height);
    d.frameDc.picture = d.frame ? &*d.frame : nullptr;
}

DisplayStart InitDisplay(Display& d) {
    DisplayStart start;
    CreateFrame(d);
    MakeBackgroundBrush(d);
    d.outlinePen = Pen{0x000000, false};
    TileSetLoad named = LoadTileSet(d, d.settings.TileSet);
    start.tileSetDecoderMessage = std::move(named.decoderMessage);
    if (!named) {
        start.tileSetRefused = true;
        if (!LoadTileSet(d, DEFAULT_PATH)) return start;
    }
    start.anyTileSet = true;
    {
        ProgressScope progress(d);
        if (d.settings.BitmapBackground)
            start.backgroundDecoderMessage = LoadBackgroundPicture(d, d.settings.BackgroundFile);
    }
    LayoutBoard(d);
    return start;
}

void RecreateFrame(Display& d) {
    d.frameDc = DrawingContext{};
    d.frame.reset();
    CreateFrame(d);
}

void LayoutBoard(Display& d, LayoutInput bars) {
    if (d.mainWindow) {
        const Rect client = d.ui.GetClientRect(d.mainWindow);
        bars.clientWidth = client.right - client.left;
        bars.clientHeight = client.bottom - client.top;
    }
    bars.nativeWidth = d.tileSet.TileWidth;
    bars.nativeHeight = d.tileSet.TileHeight;
    d.geometry = ComputeLayout(bars);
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
