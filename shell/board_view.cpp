#include "shell/board_view.h"

#include "core/marked_tiles.h"
#include "display/background.h"
#include "display/geometry.h"
#include "display/sparks.h"
#include "records/fireworks.h"
#include "shell/keyboard.h"
#include "shell/progress_box.h"
#include "shell/sounds.h"

namespace {

void Update(Shell& shell, const Rect& area) {
    if (!IsEmpty(area)) shell.desktop.UpdateBoard(area);
}

// A paused game hides its tiles: the board shows the background alone.
const Board& ShownBoard(const Shell& shell) {
    static const Board nothing{};
    return shell.game.paused() ? nothing : shell.game.board();
}

// The end picture is decoded the first time the board shows it.
void LoadWhatTheBoardShows(Shell& shell) {
    if (shell.game.state() != GameState::GameOver || shell.display.endPicture) return;
    Decode(WithProgressBox(shell), [&shell] { LoadEndPicture(shell.display); });
}

}  // namespace

LayoutInput BoardLayout(Shell& shell) {
    const Size board = shell.desktop.BoardSize();
    LayoutInput layout;
    layout.clientWidth = board.cx;
    layout.clientHeight = board.cy;
    return layout;
}

// The frame is as large as the board widget, not the screen: a window
// smaller than the screen holds no pixels it never shows.
void FitBoardToWindow(Shell& shell) {
    Display& d = shell.display;
    const Size board = shell.desktop.BoardSize();
    if (!d.frame || d.frame->width != board.cx || d.frame->height != board.cy) RecreateFrame(d, board);
    LayoutBoard(d, BoardLayout(shell));
}

TileIndex TileAt(const Shell& shell, Point point) {
    return HitTest(shell.display.geometry, ShownBoard(shell), point.x, point.y);
}

// The keys go on from where the frame is shown.
BoardMarks MarksToShow(Shell& shell) {
    const TileIndex focus = ShownFocus(shell);
    if (focus != NO_TILE) shell.focus.tile = focus;
    return {MarksOf(shell.game), focus};
}

void PaintBoardPixels(Shell& shell, Picture& band, Point origin, const Rect& area) {
    PaintBoardArea(shell.display, MarksToShow(shell), band, area, origin);
    if (shell.game.state() == GameState::Fireworks) {
        const Rect board = BoardArea(shell.display.geometry);
        PaintSparks(shell.sparksShown,
                    {board.left - origin.x, board.top - origin.y, board.right - origin.x, board.bottom - origin.y},
                    band);
    }
}

void RepaintBoard(Shell& shell) {
    LoadWhatTheBoardShows(shell);
    Display& d = shell.display;
    PaintFrame(d, ShownBoard(shell), shell.game.state());
    TakeMarkBoxes(d, MarksToShow(shell));
    shell.desktop.SetBoardText(shell.game.paused() ? PAUSE_TEXT : "");
    Update(shell, BoardArea(d.geometry));
}

void ShowChangedMarks(Shell& shell) {
    for (const Rect& box : TakeMarkBoxes(shell.display, MarksToShow(shell))) shell.desktop.UpdateBoard(box);
}

// The frame stays black under the sparks: a tick costs the same on any size of window.
void ShowFireworksFrame(Shell& shell, GameGenerator& rng) {
    const Rect area = BoardArea(shell.display.geometry);
    for (const SparkDot& dot : shell.sparksShown)
        if (const auto p = SparkPixel(dot.x, dot.y, area)) Update(shell, {p->x, p->y, p->x + 1, p->y + 1});
    StepFireworks(shell.fireworks, rng,
                  [&shell](const char* sound) { PlayGameSound(shell.desktop, shell.program, shell.settings, sound); });
    shell.sparksShown = LitSparks(shell.fireworks);
    for (const SparkDot& dot : shell.sparksShown)
        if (const auto p = SparkPixel(dot.x, dot.y, area)) Update(shell, {p->x, p->y, p->x + 1, p->y + 1});
}
