#include "shell/board_view.h"

#include "core/marked_tiles.h"
#include "display/geometry.h"
#include "display/sparks.h"
#include "records/fireworks.h"
#include "shell/keyboard.h"
#include "shell/sounds.h"

namespace {

void Update(Shell& shell, const Rect& area) {
    if (!IsEmpty(area)) shell.desktop.UpdateBoard(area);
}

void UpdateMarkBoxes(Shell& shell, const BoardMarks& marks) {
    for (const Rect& box : TakeMarkBoxes(shell.display, marks)) Update(shell, box);
}

}  // namespace

void FitBoardToWindow(Shell& shell) {
    const ScreenInfo screen = shell.desktop.Screen();
    const int32_t dpi = shell.desktop.BoardDpi();
    // As large as the whole screen in the board's device pixels, so no window size needs a new one.
    SizeFrame(shell.display, ScaleForDpi(screen.width, dpi), ScaleForDpi(screen.height, dpi));
    const Size board = shell.desktop.BoardSize();
    LayoutInput input;
    input.clientWidth = board.cx;
    input.clientHeight = board.cy;
    LayoutBoard(shell.display, input);
}

TileIndex TileAt(const Shell& shell, Point point) {
    return HitTest(shell.display.geometry, shell.game.board(), point.x, point.y);
}

// The keys go on from where the frame is shown.
BoardMarks MarksToShow(Shell& shell) {
    const TileIndex focus = ShownFocus(shell);
    if (focus != NO_TILE) shell.focus.tile = focus;
    return {MarksOf(shell.game), focus};
}

void PaintBoardPixels(Shell& shell, Picture& surface, const Rect& area) {
    PaintBoardArea(shell.display, MarksToShow(shell), surface, area);
    if (shell.game.state() == GameState::Fireworks)
        PaintSparks(shell.sparksShown, BoardArea(shell.display.geometry), surface);
}

void RepaintBoard(Shell& shell) {
    Display& d = shell.display;
    PaintFrame(d, shell.game.board(), shell.game.state());
    TakeMarkBoxes(d, MarksToShow(shell));
    Update(shell, BoardArea(d.geometry));
}

void ShowChangedTiles(Shell& shell, TileIndex a, TileIndex b) {
    Update(shell, PaintFrameTiles(shell.display, shell.game.board(), shell.game.state(), a, b));
    // The ring moves on when its tile is taken.
    UpdateMarkBoxes(shell, MarksToShow(shell));
}

void ShowChangedMarks(Shell& shell) { UpdateMarkBoxes(shell, MarksToShow(shell)); }

// The frame stays black under the sparks: a tick costs the same on any size of window.
void FireworksTick(Shell& shell, GameGenerator& rng) {
    const Rect area = BoardArea(shell.display.geometry);
    for (const SparkDot& dot : shell.sparksShown)
        if (const auto p = SparkPixel(dot.x, dot.y, area)) Update(shell, {p->x, p->y, p->x + 1, p->y + 1});
    StepFireworks(shell.fireworks, rng, [&shell](const char* sound) {
        PlayGameSound(shell.desktop, shell.program, shell.settings, sound);
    });
    shell.sparksShown = LitSparks(shell.fireworks);
    for (const SparkDot& dot : shell.sparksShown)
        if (const auto p = SparkPixel(dot.x, dot.y, area)) Update(shell, {p->x, p->y, p->x + 1, p->y + 1});
}
