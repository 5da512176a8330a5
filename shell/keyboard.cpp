#include "shell/keyboard.h"

#include "core/flow.h"
#include "shell/board_view.h"

namespace {

// The states in which the board takes the keys and shows the frame.
bool TakesFocus(GameState state) {
    return state == GameState::Playing || state == GameState::Hint || state == GameState::NoMoves;
}

// The first board key: the selected tile, where the last click was, or the
// first free tile.
TileIndex FirstFocus(const Shell& shell) {
    const Game& game = shell.game;
    if (game.hasSelection()) return game.selectedTile();
    return NearestTile(game.board(), shell.focus.tile);
}

void Press(Shell& shell) {
    Game& game = shell.game;
    // A click is ignored while a hint is on show; the key puts the hint away
    // instead, so play never seems stuck to a player who cannot see the marks.
    if (game.state() == GameState::Hint)
        NextHint(game);
    else
        OnBoardLeftClick(game, shell.focus.tile);
}

}  // namespace

std::optional<BoardKeyAction> BoardKeyFor(const BoardKey& key) {
    if (key.control || key.alt) return std::nullopt;
    switch (key.virtualKey) {
        case VK_LEFT: return BoardKeyAction{BoardKeyAction::Move, FocusMove::Left};
        case VK_RIGHT: return BoardKeyAction{BoardKeyAction::Move, FocusMove::Right};
        case VK_UP: return BoardKeyAction{BoardKeyAction::Move, FocusMove::Up};
        case VK_DOWN: return BoardKeyAction{BoardKeyAction::Move, FocusMove::Down};
        case VK_PRIOR: return BoardKeyAction{BoardKeyAction::Move, FocusMove::LayerUp};
        case VK_NEXT: return BoardKeyAction{BoardKeyAction::Move, FocusMove::LayerDown};
        case VK_HOME: return BoardKeyAction{BoardKeyAction::Move, FocusMove::RowStart};
        case VK_END: return BoardKeyAction{BoardKeyAction::Move, FocusMove::RowEnd};
        case VK_TAB:
            return BoardKeyAction{BoardKeyAction::Move, key.shift ? FocusMove::PreviousFree : FocusMove::NextFree};
        case VK_SPACE:
        case VK_RETURN: return BoardKeyAction{BoardKeyAction::Press};
        case VK_ESCAPE: return BoardKeyAction{BoardKeyAction::Drop};
        default: return std::nullopt;
    }
}

bool OnBoardKey(Shell& shell, const BoardKey& pressed) {
    const std::optional<BoardKeyAction> key = BoardKeyFor(pressed);
    if (!key) return false;
    Game& game = shell.game;
    BoardFocus& focus = shell.focus;
    if (game.state() == GameState::Fireworks && key->action == BoardKeyAction::Press) {
        OnBoardLeftClick(game, NO_TILE);  // as a click anywhere: the win message
        return true;
    }
    if (!TakesFocus(game.state())) return true;
    if (game.paused()) {  // any board key goes on with the game, and does only that
        TogglePause(game);
        return true;
    }
    if (!focus.shown) {
        focus.shown = true;
        focus.tile = FirstFocus(shell);
        ShowChangedMarks(shell);
        return true;
    }
    switch (key->action) {
        case BoardKeyAction::Move:
            focus.tile = MoveFocus(game.board(), NearestTile(game.board(), focus.tile), key->move);
            ShowChangedMarks(shell);
            break;
        case BoardKeyAction::Press: Press(shell); break;
        case BoardKeyAction::Drop: DropSelection(game); break;
    }
    return true;
}

void FocusClickedTile(Shell& shell, TileIndex hit) {
    BoardFocus& focus = shell.focus;
    if (focus.shown) {
        focus.shown = false;
        ShowChangedMarks(shell);
    }
    if (shell.game.state() != GameState::Playing) return;
    if (hit != NO_TILE) focus.tile = hit;
}

TileIndex ShownFocus(const Shell& shell) {
    const BoardFocus& focus = shell.focus;
    const Game& game = shell.game;
    if (!focus.shown || !TakesFocus(game.state()) || game.paused()) return NO_TILE;
    return NearestTile(game.board(), focus.tile);
}
