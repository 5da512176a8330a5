// The game core's view of the rest of the program: its outward operations
// carried out by the display, the bars, the sounds and the message boxes.
#pragma once

#include "core/game_host.h"
#include "shell/shell.h"

class ShellHost final : public GameHost {
public:
    // The shell is made after the game it serves, so it is attached later.
    void Attach(Shell& shell) { shell_ = &shell; }

    void TilesChanged(TileIndex a, TileIndex b) override;
    void BoardChanged() override;
    void MarksChanged() override;
    void SetCommandEnabled(CommandId id, bool enabled) override;
    void SetCommandChecked(CommandId id, bool checked) override;
    void ShowStatus(const StatusFigures& figures) override;
    void PlayGameSound(const char* name) override;
    void StartFireworks(GameGenerator& rng) override;
    void FireworksTick(GameGenerator& rng) override;
    void EnterScore(const GameClock& clock, uint16_t gameNumber) override;
    void ShowScores() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowInformation(const std::string& text, const std::string& caption) override;
    void StartSolverJob(const SolverJob& job) override;
    void CancelSolverJob() override;

private:
    Shell* shell_ = nullptr;
};
