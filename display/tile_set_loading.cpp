#include "display/tile_set_loading.h"

#include "display/progress_scope.h"
#include "display/window_layout.h"
#include "platform/module/pe_module.h"

namespace {

void PutInForce(CurrentTileSet& set, TileSetContents&& contents) {
    set.TileWidth = contents.TileWidth;
    set.TileHeight = contents.TileHeight;
    set.TileDepth = contents.TileDepth;
    set.faceSheet = std::move(contents.faceSheet);
    set.leftStrip = std::move(contents.leftStrip);
    set.bottomStrip = std::move(contents.bottomStrip);
}

bool LoadBuiltInSet(Display& d) {
    CurrentTileSet& set = d.tileSet;
    d.settings.TileSet = DEFAULT_PATH;
    set.TileWidth = 36;
    set.TileHeight = 46;
    set.TileDepth = 6;
    set.outlineInEffect = d.settings.OutlineTiles;
    TileSetReading reading = ReadBuiltInTileSet(d.program);
    if (!reading.contents) return false;
    PutInForce(set, std::move(*reading.contents));
    return true;
}

// The hourglass while a set loads.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui), previous_(ui.SetCursor(IDC_WAIT)) {}
    ~BusyCursor() { ui_.SetCursor(previous_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
    int32_t previous_;
};

void ShowNewSet(Display& d) {
    LayoutBoard(d);
    PrepareFaces(d);
    d.ui.InvalidateRect(d.mainWindow, nullptr, true);
}

}  // namespace

bool LoadTileSet(Display& d, const std::string& name) {
    CurrentTileSet& set = d.tileSet;
    set.faceSheet.reset();
    set.leftStrip.reset();
    set.bottomStrip.reset();
    set.module.reset();
    if (name == DEFAULT_PATH) return LoadBuiltInSet(d);

    std::unique_ptr<PeModule> module = PeModule::Open(name);
    if (!module) {
        LoadBuiltInSet(d);
        return false;
    }
    TileSetReading reading = ReadTileSetExports(*module);
    if (reading.contents) {
        ProgressScope progress(d);
        reading.error = ReadTileSetPictures(d.jpeg, *module, *reading.contents);
        if (!reading.error.empty()) reading.contents.reset();
    }
    // A refused module is not kept: nothing of it may show, not even its names.
    if (!reading.contents) {
        LoadBuiltInSet(d);
        return false;
    }
    set.outlineInEffect = reading.contents->needOutline != 0 || d.settings.OutlineTiles == 1 ? 1 : 0;
    PutInForce(set, std::move(*reading.contents));
    set.module = std::move(module);
    return true;
}

void UseDefaultTileSet(Display& d) {
    d.settings.TileSet = DEFAULT_PATH;
    BusyCursor busy(d.ui);
    if (LoadTileSet(d, DEFAULT_PATH)) ShowNewSet(d);
}

void ChooseTileSet(Display& d) {
    FileDialogRequest request;
    request.title = "Выберите набор фишек";
    request.filterName = "Tanzuri tile files (*.tzt)";
    request.filterPattern = "*.tzt";
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    const std::optional<std::string> path = d.ui.GetOpenFileName(d.mainWindow, request);
    if (!path) return;
    d.settings.TileSet = *path;
    BusyCursor busy(d.ui);
    if (LoadTileSet(d, *path))
        ShowNewSet(d);
    else
        d.ui.MessageBox(d.mainWindow, TILESET_ERROR_TEXT, PROGRAM_ERROR_CAPTION, MB_ICONEXCLAMATION);
}
