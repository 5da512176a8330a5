#include "shell/board_view.h"

#include "core/marked_tiles.h"
#include "display/background.h"
#include "display/sparks.h"
#include "shell/keyboard.h"
#include "shell/progress_scope.h"
#include "shell/sounds.h"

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

// The end picture is decoded the first time the board shows it.
void LoadWhatTheBoardShows(Shell& shell) {
    if (shell.game.state() != GameState::GameOver || shell.display.endPicture) return;
    ProgressScope progress(shell);
    LoadEndPicture(shell.display);
}

void PaintWholeBoard(Shell& shell, DrawingContext& window, Picture& surface) {
    const Game& game = shell.game;
    AddToUnion(window.touched, PaintBoard(shell.display, game.board(), game.state(), MarksToShow(shell), surface));
    if (game.state() == GameState::Fireworks)
        AddToUnion(window.touched, PaintSparks(shell.sparksShown, BoardArea(shell.display.geometry), surface));
}

}  // namespace

// The keys go on from where the frame is shown.
BoardMarks MarksToShow(Shell& shell) {
    const TileIndex focus = ShownFocus(shell);
    if (focus != NO_TILE) shell.focus.tile = focus;
    return {MarksOf(shell.game), focus};
}

void PaintWindow(Shell& shell) {
    LoadWhatTheBoardShows(shell);
    PaintStruct paint;
    DrawingContext* dc = shell.ui.BeginPaint(shell.mainWindow(), paint);
    if (dc && dc->picture) PaintWholeBoard(shell, *dc, *dc->picture);
    shell.ui.EndPaint(shell.mainWindow(), paint);
}

void ShowWholeBoard(Shell& shell) {
    LoadWhatTheBoardShows(shell);
    OnWindow(shell, [&shell](DrawingContext& dc, Picture& surface) { PaintWholeBoard(shell, dc, surface); });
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

void ShowFireworksFrame(Shell& shell, GameGenerator& rng) {
    OnWindow(shell, [&](DrawingContext& dc, Picture& surface) {
        const Rect area = BoardArea(shell.display.geometry);
        AddToUnion(dc.touched, PaintSparks(SparkPlaces(shell.fireworks), area, surface));
        StepFireworks(shell.fireworks, rng,
                      [&shell](const char* sound) { PlayGameSound(shell.ui, shell.settings, sound); });
        shell.sparksShown = LitSparks(shell.fireworks);
        AddToUnion(dc.touched, PaintSparks(shell.sparksShown, area, surface));
    });
}

void ShowChangedMarks(Shell& shell) {
    OnWindow(shell, [&shell](DrawingContext& dc, Picture& surface) {
        const BoardMarks marks = MarksToShow(shell);
        for (const Rect& box : TakeMarkBoxes(shell.display, marks))
            AddToUnion(dc.touched, PaintBoardArea(shell.display, marks, surface, box));
    });
}
