// The solver's help off the loop: each job runs on a worker with its own
// copy of the position while the window goes on, the wait cursor shows
// meanwhile, and a box that can stop it comes up once it takes a while.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/solver_job.h"
#include "platform/ui/desktop.h"

struct Shell;

constexpr int32_t SOLVER_BOX_TIMER = 3;
constexpr int32_t SOLVER_BOX_DELAY_MS = 300;
constexpr int32_t IDC_SOLVER_TEXT = 137;

// What answers a job on the worker.
using SolverWork = std::function<SolverAnswer(const SolverJob& job, const std::atomic<bool>* cancel)>;

struct SolverSearch {
    SolverSearch() = default;
    ~SolverSearch();  // a job still under way is told to stop
    SolverSearch(const SolverSearch&) = delete;
    SolverSearch& operator=(const SolverSearch&) = delete;

    SolverWork work = AnswerSolverJob;          // tests put in one that waits to be stopped
    std::shared_ptr<std::atomic<bool>> cancel;  // the job under way's; null: none
    std::unique_ptr<ModelessDialog> box;        // "Решатель думает…", once it is up
};

// The game's job to the worker; the answer goes back to the game on the loop.
void StartSolverSearch(Shell& shell, const SolverJob& job);
// The game no longer waits: the worker is told to stop, the box and the cursor go.
void StopSolverSearch(Shell& shell);
// SOLVER_BOX_TIMER: the box, if the solver still thinks.
void ShowSolverBox(Shell& shell);
