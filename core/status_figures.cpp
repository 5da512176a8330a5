/*
 * Fills the four figures together or leaves them all unset, by the game's state alone.
 */
#include "core/status_figures.h"

StatusFigures StatusOf(const Game& g) {
    const bool values = g.state() == GameState::Playing || g.state() == GameState::Hint || g.state() == GameState::Demo;
    if (!values) return {};
    return {g.tilesLeft(), g.clock(), g.gameNumber(), CountFreePairs(g.matchLines())};
}
