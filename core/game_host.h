// Everything the game core asks of the rest of the program. The shell
// implements it over the display, the bars, the sounds and the records; tests
// implement it with a recorder.
#pragma once

#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/commands.h"
#include "core/game.h"
#include "core/generator.h"
#include "core/marked_tiles.h"
#include "core/solver_job.h"
#include "core/sound_names.h"
#include "core/status_figures.h"

class GameHost {
public:
    virtual ~GameHost() = default;

    // What the board shows changed; the host paints it from the game.
    virtual void TilesChanged(TileIndex a, TileIndex b) = 0;  // a pair came or went
    virtual void BoardChanged() = 0;                          // all of it: a deal, a shuffle, a new state
    virtual void MarksChanged() = 0;                          // what MarksOf tells

    // A command's menu item and toolbar button, greyed or not; checked or not.
    virtual void SetCommandEnabled(CommandId id, bool enabled) = 0;
    virtual void SetCommandChecked(CommandId id, bool checked) = 0;

    virtual void ShowStatus(const StatusFigures& figures) = 0;

    virtual void PlayGameSound(const char* name) = 0;
    // The fireworks draw from the game's own generator, after the deal's draws.
    virtual void StartFireworks(GameGenerator& rng) = 0;
    virtual void FireworksTick(GameGenerator& rng) = 0;  // one frame, every 50 ms while they run
    virtual void EnterScore(const GameClock& clock, uint16_t gameNumber) = 0;
    virtual void ShowScores() = 0;

    // A box owned by the main window with an OK button and no icon.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The same with the information icon.
    virtual void ShowInformation(const std::string& text, const std::string& caption) = 0;

    // The solver's help thinks off the game's thread: the host has the job
    // answered (AnswerSolverJob) where it likes, the window kept responsive,
    // and hands the answer to OnSolverAnswer on the game's thread later.
    virtual void StartSolverJob(const SolverJob& job) = 0;
    // The game no longer waits for the job under way; its answer may still come.
    virtual void CancelSolverJob() = 0;
};
