#include "shell/shell_host.h"

#include "records/score_dialogs.h"
#include "shell/bars.h"
#include "shell/board_view.h"
#include "shell/solver_search.h"
#include "shell/sounds.h"

// A pair came or went: the frame where it lay, then the boxes of the marks
// that changed (the ring moves on when its tile is taken). Done here, not
// passed on, to keep a click's path to the screen short.
void ShellHost::TilesChanged(TileIndex a, TileIndex b) {
    Shell& shell = *shell_;
    const Rect changed = PaintFrameTiles(shell.display, shell.game.board(), shell.game.state(), a, b);
    if (!IsEmpty(changed)) shell.desktop.UpdateBoard(changed);
    ShowChangedMarks(shell);
}
void ShellHost::BoardChanged() { RepaintBoard(*shell_); }
void ShellHost::MarksChanged() { ShowChangedMarks(*shell_); }

// A command already as asked is not sent again, so a removal leaves the
// menu alone once undo is enabled; the window is asked, it keeps the state.
void ShellHost::SetCommandEnabled(CommandId id, bool enabled) {
    if (shell_->desktop.CommandEnabled(id) != enabled) ::SetCommandEnabled(shell_->desktop, id, enabled);
}
void ShellHost::SetCommandChecked(CommandId id, bool checked) {
    if (shell_->desktop.MenuItemChecked(id) != checked) shell_->desktop.CheckMenuItem(id, checked);
}

void ShellHost::ShowStatus(const StatusFigures& figures) { ::ShowStatus(shell_->desktop, figures); }

void ShellHost::PlayGameSound(const char* name) {
    ::PlayGameSound(shell_->desktop, shell_->program, shell_->settings, name);
}

// Nothing of them shows before their first frame.
void ShellHost::StartFireworks(GameGenerator& rng) {
    ::StartFireworks(shell_->fireworks, rng);
    shell_->sparksShown.clear();
}
void ShellHost::FireworksTick(GameGenerator& rng) { ShowFireworksFrame(*shell_, rng); }

void ShellHost::EnterScore(const GameClock& clock, uint16_t gameNumber) {
    Desktop& desktop = shell_->desktop;
    const Module& program = shell_->program;
    Settings& settings = shell_->settings;
    const auto askName = [&desktop, &program, &settings] {
        settings.LastName = AskPlayerName(desktop, program, settings.LastName);
        return settings.LastName;
    };
    const auto today = [&desktop] {
        const LocalDate date = desktop.Today();
        return ScoreDate{uint16_t(date.year), uint8_t(date.month), uint8_t(date.day)};
    };
    if (!::EnterScore(shell_->registry, shell_->scores, shell_->storedScores, clock, gameNumber, askName, today))
        TellScoresNotStored(desktop, shell_->registry.LastFileError());
}

void ShellHost::ShowScores() { ::ShowScores(shell_->desktop, shell_->program, shell_->scores); }

void ShellHost::ShowMessage(const std::string& text, const std::string& caption) {
    shell_->desktop.MessageBox(text, caption, MB_OK);
}
void ShellHost::ShowInformation(const std::string& text, const std::string& caption) {
    shell_->desktop.MessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
}

void ShellHost::StartSolverJob(const SolverJob& job) { StartSolverSearch(*shell_, job); }
void ShellHost::CancelSolverJob() { StopSolverSearch(*shell_); }
