#include "shell/solver_search.h"

#include "core/flow.h"
#include "platform/templates/template_parser.h"
#include "shell/board_accessible.h"
#include "shell/main_window.h"
#include "shell/shell.h"

namespace {

void EndWaiting(Shell& shell) {
    SolverSearch& search = shell.solverSearch;
    search.cancel.reset();
    search.box.reset();
    shell.desktop.StopTimer(SOLVER_BOX_TIMER);
    shell.desktop.SetBusy(false);
}

// Also the answer to a job the game stopped waiting for: the game drops it.
void OnAnswered(Shell& shell, const std::shared_ptr<std::atomic<bool>>& cancel, const SolverAnswer& answer) {
    if (shell.solverSearch.cancel == cancel) EndWaiting(shell);
    OnSolverAnswer(shell.game, answer);
    UpdateAccessibleBoard(shell);
    KeepTimersInStep(shell);
}

}  // namespace

SolverSearch::~SolverSearch() {
    if (cancel) *cancel = true;
}

void StartSolverSearch(Shell& shell, const SolverJob& job) {
    SolverSearch& search = shell.solverSearch;
    if (search.cancel) *search.cancel = true;  // the game waits for one answer at a time
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    const auto answer = std::make_shared<SolverAnswer>();
    search.cancel = cancel;
    shell.desktop.SetBusy(true);
    shell.desktop.StartTimer(SOLVER_BOX_TIMER, SOLVER_BOX_DELAY_MS);
    // The worker sees its own copies only: the job, the work, the flag and the answer.
    shell.desktop.RunInBackground([work = search.work, job, cancel, answer] { *answer = work(job, cancel.get()); },
                                  [&shell, cancel, answer] { OnAnswered(shell, cancel, *answer); });
}

void StopSolverSearch(Shell& shell) {
    SolverSearch& search = shell.solverSearch;
    if (!search.cancel) return;
    *search.cancel = true;
    EndWaiting(shell);
}

void ShowSolverBox(Shell& shell) {
    SolverSearch& search = shell.solverSearch;
    shell.desktop.StopTimer(SOLVER_BOX_TIMER);
    if (!search.cancel || search.box) return;
    const auto dialog = LoadDialogTemplate(shell.program, "SOLVER_DLG");
    if (!dialog.value) return;
    search.box = shell.desktop.OpenModeless(*dialog.value);
    // Its one button, Escape and the close box alike stop the search.
    search.box->SetCommand([&shell](int32_t) { DropSolverSearch(shell.game); });
}
