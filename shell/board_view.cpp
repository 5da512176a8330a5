#include "shell/board_view.h"

#include "core/marked_tiles.h"
#include "display/sparks.h"
#include "shell/keyboard.h"

namespace {

// The window's own context, released (and what was drawn on it shown) after the drawing.
template <typename Draw>
void OnWindow(Shell& shell, Draw draw) {
    Window* main = shell.mainWindow();
    DrawingContext* dc = main ? shell.ui.GetDC(main) : nullptr;
    if (!dc) return;
    if (dc->picture) draw(*dc, *dc->picture);
    shell.ui.ReleaseDC(main, dc);
}

}  // namespace

// The keys go on from where the frame is shown.
BoardMarks MarksToShow(Shell& shell) {
    const TileIndex focus = ShownFocus(shell);
    if (focus != NO_TILE) shell.focus.tile = focus;
    return {MarksOf(shell.game), focus};
}

void PaintWholeBoard(Shell& shell, DrawingContext& window) {
    if (!window.picture) return;
    Picture& surface = *window.picture;
    AddToUnion(window.touched,
               PaintBoard(shell.display, shell.game.board(), shell.game.state(), MarksToShow(shell), surface));
    if (shell.game.state() == GameState::Fireworks)
        AddToUnion(window.touched, PaintSparks(shell.sparksShown, BoardArea(shell.display.geometry), surface));
}

void ShowWholeBoard(Shell& shell) {
    OnWindow(shell, [&shell](DrawingContext& dc, Picture&) { PaintWholeBoard(shell, dc); });
}

void ShowChangedTiles(Shell& shell, TileIndex a, TileIndex b) {
    OnWindow(shell, [&](DrawingContext& dc, Picture& surface) {
        const BoardMarks marks = MarksToShow(shell);
        AddToUnion(dc.touched, PaintTiles(shell.display, shell.game.board(), shell.game.state(), marks, surface, a, b));
        // The ring moves on when its tile is taken.
        for (const Rect& box : TakeMarkBoxes(shell.display, marks))
            AddToUnion(dc.touched, PaintBoardArea(shell.display, marks, surface, box));
    });
}

void ShowChangedMarks(Shell& shell) {
    OnWindow(shell, [&shell](DrawingContext& dc, Picture& surface) {
        const BoardMarks marks = MarksToShow(shell);
        for (const Rect& box : TakeMarkBoxes(shell.display, marks))
            AddToUnion(dc.touched, PaintBoardArea(shell.display, marks, surface, box));
    });
}
