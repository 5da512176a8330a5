// The solver's commands on the headless desktop with the worker stepped by
// hand: the game goes on while it thinks, the wait cursor, the box that comes
// after 300 ms and stops it, and the inputs that stop it and drop its answer.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>

#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

const TileIndex FIRST_PAIR_A{4, 10, 0}, FIRST_PAIR_B{6, 12, 0};  // the first hint pair of game 1
constexpr const char* SOLVER_BOX_CAPTION = "Velmora Tanzuri";

// What a search that was stopped must leave as it found it.
struct GameSeen {
    std::array<int32_t, BOARD_CELLS> cells;
    uint32_t tilesLeft;
    GameState state;
    bool unfair;
    bool solverPairShown;
    bool hasSelection;
    GameClock clock;
    friend bool operator==(const GameSeen&, const GameSeen&) = default;
};

class SolverWait : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        desktop.HoldBackgroundWork();
        // The real solver, with what it was told seen.
        shell.solverSearch.work = [this](const SolverJob& job, const std::atomic<bool>* cancel) {
            ++jobsRun;
            toldToStop = cancel->load();
            return AnswerSolverJob(job, cancel);
        };
        StartNewGame(game, 1);
        KeepTimersInStep(shell);
    }
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    void Click(TileIndex t) { desktop.Click(FaceCentre(t)); }
    GameSeen Look() const {
        return {game.board().cells,     game.tilesLeft(),    game.state(), game.unfairGame(),
                game.solverPairShown(), game.hasSelection(), game.clock()};
    }
    // The solver's box while it is open, else null.
    const HeadlessDialog* SolverBox() {
        for (const auto& shown : desktop.Seen().dialogs)
            if (!shown.modal && shown.dialog->open && shown.dialog->caption == SOLVER_BOX_CAPTION)
                return shown.dialog.get();
        return nullptr;
    }
    int SolverBoxesShown() {
        int count = 0;
        for (const auto& shown : desktop.Seen().dialogs) count += shown.dialog->caption == SOLVER_BOX_CAPTION;
        return count;
    }
    // The worker finishes and its answer reaches the loop.
    void WorkerAnswers() {
        desktop.FinishBackgroundWork();
        desktop.DeliverBackgroundReports();
    }
    // Nothing of the search is left on the screen.
    void ExpectNoSearchShown() {
        EXPECT_FALSE(game.solverThinking());
        EXPECT_FALSE(desktop.Window().busy);
        EXPECT_EQ(SolverBox(), nullptr);
        EXPECT_FALSE(desktop.TimerRunning(SOLVER_BOX_TIMER));
    }

    int jobsRun = 0;
    bool toldToStop = false;
};

}  // namespace

TEST_F(SolverWait, TheGameGoesOnWithTheWaitCursorAndTheBoxComesAfter300Ms) {
    const GameSeen before = Look();
    desktop.Key({VK_F3});
    EXPECT_TRUE(game.solverThinking());
    EXPECT_TRUE(desktop.Window().busy);
    EXPECT_EQ(desktop.BackgroundWorkWaiting(), 1u);
    EXPECT_EQ(Look(), before);

    desktop.AdvanceTime(SOLVER_BOX_DELAY_MS - 1);
    EXPECT_EQ(SolverBoxesShown(), 0);
    desktop.AdvanceTime(1);
    const HeadlessDialog* box = SolverBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(IDC_SOLVER_TEXT), "Решатель думает…");
    int buttons = 0;
    for (const HeadlessControl& control : box->controls) {
        if (!control.IsButton()) continue;
        ++buttons;
        EXPECT_EQ(control.text, "Отмена");
        EXPECT_EQ(control.made.id, IDCANCEL);
    }
    EXPECT_EQ(buttons, 1);

    // The clock runs on under the box, and the box comes once only.
    desktop.AdvanceTime(1000);
    EXPECT_EQ(game.clock().seconds, 1);
    EXPECT_EQ(SolverBoxesShown(), 1);

    WorkerAnswers();
    EXPECT_EQ(jobsRun, 1);
    EXPECT_FALSE(toldToStop);
    EXPECT_TRUE(game.solverPairShown());
    EXPECT_TRUE(game.unfairGame());
    ExpectNoSearchShown();
}

// The box's button, and Escape in it, for either of the solver's commands.
TEST_F(SolverWait, CancellingInTheBoxStopsTheWorkerAndLeavesTheGameExactlyAsItWas) {
    struct Case {
        const char* name;
        BoardKey key;
    };
    const Case cases[] = {
        {"F3", {VK_F3}},
        {"Shift+Backspace", {VK_BACK, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.AnswerMessageBox(IDOK);
        TakeUpGame(game, DeadEndOnePairIn());  // where both commands act
        RepaintBoard(shell);
        const GameSeen before = Look();
        ASSERT_FALSE(before.unfair);
        const size_t boxes = desktop.Seen().boxes.size();

        desktop.Key(c.key);
        desktop.AdvanceTime(SOLVER_BOX_DELAY_MS);
        ASSERT_NE(SolverBox(), nullptr);
        desktop.PressInModeless(IDCANCEL);
        ExpectNoSearchShown();
        WorkerAnswers();
        EXPECT_TRUE(toldToStop);
        EXPECT_EQ(Look(), before);
        EXPECT_EQ(desktop.Seen().boxes.size(), boxes);  // no word from the solver either
        desktop.AdvanceTime(1000);
        EXPECT_EQ(SolverBox(), nullptr);
    }
}

// A move while the solver thinks: its answer, for the position before the
// move, has come back from the worker but not yet reached the loop.
TEST_F(SolverWait, AMoveWhileItThinksDropsTheAnswerForTheOldPosition) {
    desktop.Key({VK_F3});
    desktop.FinishBackgroundWork();
    EXPECT_FALSE(toldToStop);
    Click(FIRST_PAIR_A);
    Click(FIRST_PAIR_B);
    ASSERT_EQ(game.tilesLeft(), 142u);
    ExpectNoSearchShown();
    const GameSeen afterMove = Look();
    desktop.DeliverBackgroundReports();
    EXPECT_EQ(Look(), afterMove);
    EXPECT_FALSE(game.unfairGame());
    desktop.AdvanceTime(1000);
    EXPECT_EQ(SolverBoxesShown(), 0);
}

// Each input, with the box up or before it came: the worker is told, the box
// and the cursor go, and no answer is carried out.
TEST_F(SolverWait, AnyInputStopsItWithTheBoxUpOrNot) {
    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"a click on a tile", [this] { Click(FIRST_PAIR_A); }},
        {"space on the focused tile",  // the first key only shows the focus
         [this] {
             desktop.Key({VK_SPACE});
             desktop.Key({VK_SPACE});
         }},
        {"undo from the menu", [this] { desktop.ChooseMenu(CMD_UNDO); }},
        {"new game on the toolbar", [this] { desktop.ClickToolbar(CMD_NEW_GAME); }},
        {"F3 again", [this] { desktop.Key({VK_F3}); }},
        {"sound, a command of the shell", [this] { desktop.ClickToolbar(CMD_SOUND); }},
        {"a file handed over that cannot be read",
         [this] {
             desktop.AnswerMessageBox(IDOK);
             desktop.HandOver((userFolder.path() / "none.tzs").string());
         }},
        {"the close box", [this] { desktop.PressCloseBox(); }},
    };
    for (const bool boxUp : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (boxUp ? " with the box up" : ""));
            ASSERT_TRUE(display.frame || InitDisplay(display, BoardLayout(shell), WithProgressBox(shell)));
            StartNewGame(game, 1);
            Click(FIRST_PAIR_A);
            Click(FIRST_PAIR_B);
            desktop.Key({VK_F3});
            if (boxUp) desktop.AdvanceTime(SOLVER_BOX_DELAY_MS);
            ASSERT_EQ(SolverBox() != nullptr, boxUp);
            c.input();
            ExpectNoSearchShown();
            WorkerAnswers();
            EXPECT_TRUE(toldToStop);
            EXPECT_FALSE(game.solverPairShown());
            EXPECT_FALSE(game.unfairGame());
        }
    }
}
