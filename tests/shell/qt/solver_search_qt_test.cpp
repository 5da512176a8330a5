// The solver's commands in the shell on the Qt desktop (offscreen): a long
// search leaves the loop running, with the wait cursor and after 300 ms the
// box, whose button stops it with the game as it was; a quick one's answer
// reaches the game from the loop.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/commands.h"
#include "core/solver/solver.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "resources/embedded.h"
#include "tests/shell/qt/shell_opener.h"

namespace {

bool Eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

QDialog* SolverBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w);
            dialog && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("Velmora Tanzuri"))
            return dialog;
    return nullptr;
}

bool WaitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

class QtSolverSearch : public ::testing::Test {
protected:
    void AskForThePair() { desktop.mainWindow()->CommandAction(CMD_SOLVER_HINT)->trigger(); }

    QTemporaryDir folder;
    ProgramModule program{EmbeddedResources()};
    Registry registry{
        RegistryFolders{(folder.path() + "/user").toStdString(), (folder.path() + "/machine").toStdString()}};
    QtDesktop desktop{program};
};

}  // namespace

// The work thinks until it is told to stop: only the box's button ends it.
TEST_F(QtSolverSearch, ALongSearchKeepsTheLoopGoingShowsTheBoxAndItsButtonStopsIt) {
    std::atomic<bool> thinking{false};
    std::atomic<bool> toldToStop{false};
    ShellOnDesktop shell(desktop, registry, program, [&](const SolverJob& job, const std::atomic<bool>* cancel) {
        thinking = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cancel->load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        toldToStop = cancel->load();
        return AnswerSolverJob(job, cancel);
    });
    ASSERT_TRUE(shell.opened());
    const Board before = shell.game().board();

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer since;
    since.start();
    AskForThePair();
    EXPECT_TRUE(WaitCursorShown());
    ASSERT_TRUE(Eventually([] { return SolverBox() != nullptr; }));
    EXPECT_EQ(QApplication::activeWindow(), SolverBox());  // Escape and Enter are the box's
    EXPECT_GE(since.elapsed(), 300);
    EXPECT_TRUE(thinking);
    EXPECT_GE(ticks, 10);  // the loop ran while the worker thought
    EXPECT_TRUE(WaitCursorShown());
    EXPECT_TRUE(shell.game().solverThinking());

    QPushButton* cancel = SolverBox()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8("Отмена"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(Eventually([&] { return SolverBox() == nullptr && toldToStop; }));
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_FALSE(shell.game().solverThinking());
    EXPECT_FALSE(shell.game().solverPairShown());
    EXPECT_FALSE(shell.game().unfairGame());
    EXPECT_EQ(shell.game().board().cells, before.cells);
    // The keys are the main window's again, also where no window manager hands them back.
    EXPECT_TRUE(Eventually([&] { return QApplication::activeWindow() == desktop.mainWindow(); }));
}

TEST_F(QtSolverSearch, TheAnswerReachesTheGameFromTheLoop) {
    ShellOnDesktop shell(desktop, registry, program, AnswerSolverJob);
    ASSERT_TRUE(shell.opened());
    const SolveResult expected = SolveBoard(shell.game().board());
    ASSERT_EQ(expected.verdict, Verdict::winnable);
    AskForThePair();
    EXPECT_FALSE(shell.game().solverPairShown());  // not from inside the command
    ASSERT_TRUE(Eventually([&] { return shell.game().solverPairShown(); }));
    EXPECT_EQ(shell.game().solverPair().tiles[0], expected.pairs[0].first);
    EXPECT_EQ(shell.game().solverPair().tiles[1], expected.pairs[0].second);
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(SolverBox(), nullptr);
}
