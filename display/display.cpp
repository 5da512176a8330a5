#include "display/display.h"

#include "display/background.h"
#include "display/progress_scope.h"
#include "display/tile_set_loading.h"
#include "platform/gdi/create.h"

Display::Display(Ui& ui, Game& game, Settings& settings, const Module& program)
    : ui(ui), game(game), settings(settings), program(program) {
    jpeg.showError = DecodeErrorBox(ui);
}

void CreateFrame(Display& d) {
    d.screenWidth = d.ui.GetSystemMetrics(SM_CXSCREEN);
    d.screenHeight = d.ui.GetSystemMetrics(SM_CYSCREEN);
    d.frameDc = DrawingContext{};
    d.sourceDc = DrawingContext{};
    d.frame = CreateCompatibleBitmap(d.screenWidth, d.screenHeight);
    d.frameDc.picture = d.frame ? &*d.frame : nullptr;
}

bool InitDisplay(Display& d) {
    CreateFrame(d);
    MakeBackgroundBrush(d);
    d.outlinePen = Pen{0x000000, false};
    if (!LoadTileSet(d, d.settings.TileSet)) {
        d.settings.TileSet = DEFAULT_PATH;
        if (!LoadTileSet(d, DEFAULT_PATH)) {
            d.ui.MessageBox(nullptr, TILESET_ERROR_TEXT, "Ошибка", MB_ICONEXCLAMATION);
            return false;
        }
    }
    {
        ProgressScope progress(d);
        if (d.settings.BitmapBackground == 1) LoadBackgroundPicture(d, d.settings.BackgroundFile);
    }
    d.customColors.fill(0xFFFFFF);
    LayoutBoard(d);
    return true;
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
