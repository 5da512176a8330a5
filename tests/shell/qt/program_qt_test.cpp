// The real program on the Qt backend (offscreen): a deal chosen in the
// select-game dialog, a pair removed with two mouse clicks, and a second copy
// that hands over to the first.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/flow.h"
#include "display/geometry.h"
#include "display/tile_set.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_backend.h"
#include "resources/embedded.h"
#include "shell/program.h"
#include "tests/core/recorder.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kStep = std::chrono::milliseconds(20);

// Runs the program in this process. Every step is a check made from a Qt
// timer inside the program's own loop, until the script closes the window.
class QtProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Our own socket folder, so a copy of the game the developer has open is not disturbed.
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        qputenv("TANZURI_USER_DIR", (folder.path() + "/user").toUtf8());
        qputenv("TANZURI_MACHINE_DIR", (folder.path() + "/machine").toUtf8());
    }

    Window* MainWindow() const { return ui.FindWindow(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE); }
    Window* Bar(WindowKind kind) const {
        for (Window* w : ui.Windows())
            if (w->kind == kind) return w;
        return nullptr;
    }
    std::string StatusText(int part) const {
        const Window* bar = Bar(WindowKind::StatusBar);
        if (!bar || !bar->statusBar || int(bar->statusBar->parts.size()) <= part) return {};
        return bar->statusBar->parts[size_t(part)].text;
    }

    // Each step returns true when it is done; the next starts on a later tick.
    int Run(std::vector<std::function<bool()>> steps) {
        size_t next = 0;
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            if (next < steps.size() && steps[next]()) ++next;
            if (next == steps.size() || std::chrono::steady_clock::now() > giveUp) {
                script.stop();
                ui.PostQuitMessage(0);  // also ends a dialog the script left open
            }
        });
        script.start(kStep);
        const int code = RunProgram(ui, registry, program);
        EXPECT_EQ(next, steps.size()) << "the script stopped at step " << next;
        return code;
    }

    // Plays the choose-number command and types the number in its dialog.
    std::vector<std::function<bool()>> ChooseGame(const char* number) {
        return {
            [this] { return MainWindow() && StatusText(0).find("144") != std::string::npos; },
            [this] {
                ui.OnUserMenuCommand(MainWindow(), CMD_CHOOSE_NUMBER);
                return true;
            },
            [this, number] {
                Window* dialog = Bar(WindowKind::Dialog);
                if (!dialog) return false;
                QLineEdit* field = nullptr;
                QPushButton* ok = nullptr;
                for (QWidget* w : backend.ControlWidgets(dialog)) {
                    if (auto* edit = qobject_cast<QLineEdit*>(w)) field = edit;
                    if (auto* button = qobject_cast<QPushButton*>(w); button && button->isDefault()) ok = button;
                }
                if (!field || !ok) return false;
                QTest::keyClicks(field, number);
                QTest::mouseClick(ok, Qt::LeftButton);
                return true;
            },
        };
    }

    QTemporaryDir folder;
    QtBackend backend;
    ProgramModule program{EmbeddedResources()};
    Ui ui{backend, program};
    Registry registry{RegistryFoldersFromEnvironment()};
};

// A free pair of game 1, dealt independently of the program.
struct GameOne {
    GameOne() { StartGame(game, 1); }
    TMatchLine FirstFreePair() const {
        for (const TMatchLine& line : game.matchLines)
            if (line.count >= 2) return line;
        return {};
    }
    Recorder host;
    Settings settings;
    Game game{host, settings};
};

}  // namespace

TEST_F(QtProgram, TwoClicksOnAFreePairOfGameOneLeave142Tiles) {
    const GameOne one;
    const Board& board = one.game.board;
    const TMatchLine pair = one.FirstFreePair();
    ASSERT_GE(pair.count, 2);
    const TileSetReading builtIn = ReadBuiltInTileSet(program);
    ASSERT_TRUE(builtIn.contents);

    auto steps = ChooseGame("1");
    steps.push_back([this] { return StatusText(2).find(" 1") != std::string::npos; });
    steps.push_back([&, this] {
        Window* main = MainWindow();
        const Window* toolBar = Bar(WindowKind::Toolbar);
        const Window* statusBar = Bar(WindowKind::StatusBar);
        LayoutInput in;
        in.clientWidth = main->ClientWidth();
        in.clientHeight = main->ClientHeight();
        in.toolBarOn = toolBar && toolBar->IsVisible();
        in.statusBarOn = statusBar && statusBar->IsVisible();
        in.toolBarHeight = in.toolBarOn ? ui.GetWindowRect(toolBar).bottom - ui.GetWindowRect(toolBar).top : 0;
        in.statusBarHeight =
            in.statusBarOn ? ui.GetWindowRect(statusBar).bottom - ui.GetWindowRect(statusBar).top : 0;
        in.nativeWidth = builtIn.contents->TileWidth;
        in.nativeHeight = builtIn.contents->TileHeight;
        const BoardGeometry g = ComputeLayout(in);
        for (int i = 0; i < 2; ++i) {
            const TileIndex tile = pair.tiles[size_t(i)];
            const FramePoint at = CellToFrame(g, tile);
            // The middle of the face, right of the slanted side.
            const QPoint pixel(at.x + g.tileDepth + g.tileWidth / 2, g.originY + at.y + g.tileHeight / 2);
            EXPECT_EQ(HitTest(g, board, pixel.x(), pixel.y()), tile);
            QTest::mouseClick(backend.SurfaceFor(main), Qt::LeftButton, Qt::NoModifier, pixel);
        }
        return true;
    });
    steps.push_back([this] { return StatusText(0) == "Осталось фишек:  142"; });
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  142");
}

TEST_F(QtProgram, ASecondCopyExitsZeroAndTheFirstStays) {
    QProcess second;
    std::vector<std::function<bool()>> steps = {
        [this] { return MainWindow() != nullptr; },
        [&] {
            second.start(QStringLiteral(TANZURI_PROGRAM));
            return true;
        },
        [&] { return second.state() == QProcess::NotRunning; },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(ui.IsWindow(MainWindow()));  // the first copy was still running when it was told to stop
}
