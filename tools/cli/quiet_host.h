// A host with no window: the companion runs the real game core on it.
#pragma once

#include "core/game_host.h"

class QuietHost : public GameHost {
public:
    void TilesChanged(TileIndex, TileIndex) override {}
    void BoardChanged() override {}
    void MarksChanged() override {}
    void SetCommandEnabled(CommandId, bool) override {}
    void SetCommandChecked(CommandId, bool) override {}
    void ShowStatus(const StatusFigures&) override {}
    void PlayGameSound(const char*) override {}
    void StartFireworks(GameGenerator&) override {}
    void FireworksTick(GameGenerator&) override {}
    void EnterScore(const GameClock&, uint16_t) override {}
    void ShowScores() override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    void ShowInformation(const std::string&, const std::string&) override {}
    // The companion asks the solver directly, never through the game.
    void StartSolverJob(const SolverJob&) override {}
    void CancelSolverJob() override {}
};
