#include "shell/board_accessible.h"

#include "core/board_rules.h"
#include "display/geometry.h"
#include "shell/face_names.h"
#include "shell/keyboard.h"

namespace {

// What the board shows at all: not the fireworks, the end picture or an empty start.
bool ShowsTiles(GameState state) {
    return state != GameState::Starting && state != GameState::Fireworks && state != GameState::GameOver;
}

}  // namespace

AccessibleParts DescribeBoard(const Shell& shell) {
    const Game& game = shell.game;
    const BoardGeometry& g = shell.display.geometry;
    AccessibleParts described;
    if (!ShowsTiles(game.state())) return described;
    if (game.paused()) {  // one item for the whole hidden board
        described.parts.push_back({.id = 0, .name = "Пауза", .description = "", .rect = BoardArea(g)});
        return described;
    }
    described.parts.reserve(game.tilesLeft());
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        const int32_t kind = game.board()[t];
        if (kind < FIRST_KIND || kind > LAST_KIND) return;
        AccessiblePart part;
        part.id = CellOffset(x, y, z);
        part.name = TileFaceName(kind);
        part.selected = game.hasSelection() && game.selectedTile() == t;
        part.description = IsTileFree(game.board(), t) ? "свободна" : "закрыта";
        if (part.selected) part.description += ", выбрана";
        part.description += ", слой " + std::to_string(z + 1);
        part.rect = FaceRect(g, t);
        described.parts.push_back(std::move(part));
    });
    // The focus is where its frame is drawn: nowhere before the first board key.
    const TileIndex focused = ShownFocus(shell);
    if (InsideGrid(focused)) described.focus = CellOffset(focused.x, focused.y, focused.z);
    return described;
}

void UpdateAccessibleBoard(Shell& shell) { shell.desktop.SetBoardAccessible(DescribeBoard(shell)); }
