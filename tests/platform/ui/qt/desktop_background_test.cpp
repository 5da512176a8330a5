// Work off the loop on the Qt desktop: the loop and its timers go on while a
// worker thread works, the report comes back on the loop's thread, and a
// desktop that goes waits for its workers; a modeless dialog's buttons reach
// the program from the loop, so it may close the dialog in their command.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/templates/styles.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"

namespace {

class QtDesktopBackground : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
        desktop.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
    }
    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

// The work waits for a timer of the loop to let it go: only a loop that
// runs meanwhile can end it.
TEST_F(QtDesktopBackground, TimersFireWhileTheWorkRunsAndTheReportComesOnTheLoopsThread) {
    constexpr int32_t kTimer = 7;
    constexpr int kTicksToRelease = 5;
    std::atomic<int> ticks{0};
    std::atomic<bool> released{false};
    std::atomic<Qt::HANDLE> workThread{nullptr};
    Qt::HANDLE doneThread = nullptr;
    bool done = false;
    events.onTimer = [&](int32_t id) {
        if (id == kTimer && ++ticks == kTicksToRelease) released = true;
    };
    desktop.StartTimer(kTimer, 10);
    desktop.RunInBackground(
        [&] {
            workThread = QThread::currentThreadId();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!released && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&] {
            doneThread = QThread::currentThreadId();
            done = true;
        });
    EXPECT_FALSE(done);  // never from inside the call
    ASSERT_TRUE(Eventually([&] { return done; }));
    desktop.StopTimer(kTimer);
    EXPECT_TRUE(released);  // not the work giving up
    EXPECT_NE(workThread.load(), QThread::currentThreadId());
    EXPECT_EQ(doneThread, QThread::currentThreadId());
}

TEST(QtDesktopBackgroundEnd, ADesktopThatGoesWaitsForItsWorkAndReportsNothingAfter) {
    std::atomic<bool> finished{false};
    bool reported = false;
    {
        QtDesktop desktop(Program());
        desktop.RunInBackground(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                finished = true;
            },
            [&] { reported = true; });
    }
    EXPECT_TRUE(finished);
    QApplication::processEvents();
    EXPECT_FALSE(reported);
}

// The solver's box: its button and Escape each send IDCANCEL once the
// click's or key's own handling is over, and the program closes it there.
TEST_F(QtDesktopBackground, AModelessDialogsCommandComesFromTheLoopAndMayCloseIt) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "the button");
        std::unique_ptr<ModelessDialog> box = desktop.OpenModeless(ProgramDialog("SOLVER_DLG"));
        auto& dialog = dynamic_cast<QDialog&>(box->Controls());
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Velmora Tanzuri"));
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), QString::fromUtf8("Отмена"));
        bool labelled = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labelled |= label->text() == QString::fromUtf8("Решатель думает…");
        EXPECT_TRUE(labelled);

        std::vector<int32_t> ids;
        box->SetCommand([&](int32_t id) {
            ids.push_back(id);
            box.reset();
        });
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(buttons[0], Qt::LeftButton);
        EXPECT_TRUE(ids.empty());
        ASSERT_TRUE(Eventually([&] { return !box; }));
        EXPECT_EQ(ids, std::vector<int32_t>{IDCANCEL});
    }
}

}  // namespace
