// The real program on the Qt backend (offscreen): a deal chosen in the
// select-game dialog, a pair removed with two mouse clicks, and a second copy
// that hands over to the first, with a saved game to open or without; the
// board's accessible tree after a few keys; the board shown pixel for pixel.
// The board's tests run on a screen of twice the density too.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "core/flow.h"
#include "core/game_host.h"
#include "display/geometry.h"
#include "display/tile_set.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_backend.h"
#include "records/game_file_commands.h"
#include "records/saved_game.h"
#include "records/scores.h"
#include "resources/embedded.h"
#include "shell/face_names.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/platform/ui/qt/surface_shot.h"
#include "tools/cli/quiet_host.h"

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
            if (w->kind() == kind) return w;
        return nullptr;
    }
    std::string StatusText(int part) const {
        const Window* bar = Bar(WindowKind::StatusBar);
        if (!bar || !bar->statusBar() || int(bar->statusBar()->parts.size()) <= part) return {};
        return bar->statusBar()->parts[size_t(part)].text;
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
                // A loop stuck waiting for the user's input takes the quit after a move of the mouse.
                if (QWidget* surface = MainWindow() ? backend.SurfaceFor(MainWindow()) : nullptr)
                    QTest::mouseMove(surface);
            }
        });
        script.start(kStep);
        const int code = RunProgram(ui, registry, program);
        EXPECT_EQ(next, steps.size()) << "the script stopped at step " << next;
        return code;
    }

    // The board's layout, worked out afresh from the window and its bars.
    BoardGeometry Geometry() const {
        const TileSetReading builtIn = ReadBuiltInTileSet(program);
        const Window* main = MainWindow();
        const Window* toolBar = Bar(WindowKind::Toolbar);
        const Window* statusBar = Bar(WindowKind::StatusBar);
        // In the client area's device pixels, where the board is laid out.
        const auto height = [this, main](const Window* w) {
            const Rect r = ui.GetWindowRect(w);
            return ui.ScreenToClient(main, {r.left, r.bottom}).y - ui.ScreenToClient(main, {r.left, r.top}).y;
        };
        LayoutInput in;
        in.clientWidth = main->ClientWidth();
        in.clientHeight = main->ClientHeight();
        in.toolBarOn = toolBar && toolBar->IsVisible();
        in.statusBarOn = statusBar && statusBar->IsVisible();
        in.toolBarHeight = in.toolBarOn ? height(toolBar) : 0;
        in.statusBarHeight = in.statusBarOn ? height(statusBar) : 0;
        in.nativeWidth = builtIn.contents ? builtIn.contents->TileWidth : 1;
        in.nativeHeight = builtIn.contents ? builtIn.contents->TileHeight : 1;
        return ComputeLayout(in);
    }
    // The middle of the tile's face, right of its slanted side.
    static QPoint FaceCentre(const BoardGeometry& g, TileIndex tile) {
        const Rect face = FaceRect(g, tile);
        return {(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    }
    // At the screen pixel that holds the client's device pixel.
    void ClickBoard(QPoint pixel) {
        const Point at = ui.ClientToScreen(MainWindow(), {pixel.x(), pixel.y()});
        const Rect client = MainWindow()->ScreenClientRect();
        QTest::mouseClick(backend.SurfaceFor(MainWindow()), Qt::LeftButton, Qt::NoModifier,
                          QPoint(at.x - client.left, at.y - client.top));
    }

    Window* DialogTitled(const char* title) const {
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::Dialog && !w->destroyed && w->title == title) return w;
        return nullptr;
    }
    template <class Widget>
    Widget* ControlOf(Window* dialog) const {
        for (QWidget* w : backend.ControlWidgets(dialog))
            if (auto* widget = qobject_cast<Widget*>(w)) return widget;
        return nullptr;
    }
    static QPushButton* DefaultButton(const std::vector<QWidget*>& controls) {
        for (QWidget* w : controls)
            if (auto* button = qobject_cast<QPushButton*>(w); button && button->isDefault()) return button;
        return nullptr;
    }
    // With TANZURI_SCREENSHOT_DIR set (under a real X server), the main
    // window and whatever box is over it, as the player sees them.
    void Screenshot(const char* name) const {
        const QString folder = qEnvironmentVariable("TANZURI_SCREENSHOT_DIR");
        const QWidget* frame = backend.WidgetFor(MainWindow());
        if (folder.isEmpty() || !frame) return;
        const QRect r = frame->frameGeometry();
        QGuiApplication::primaryScreen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(QDir(folder).filePath(QString::fromUtf8(name)));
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
                Window* dialog = DialogTitled("Выбрать игру");
                QLineEdit* field = dialog ? ControlOf<QLineEdit>(dialog) : nullptr;
                QPushButton* ok = dialog ? DefaultButton(backend.ControlWidgets(dialog)) : nullptr;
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
    // The same folders as the environment names for the second copy.
    Registry registry{
        RegistryFolders{(folder.path() + "/user").toStdString(), (folder.path() + "/machine").toStdString()}};
};

// A free pair of game 1, dealt independently of the program.
struct GameOne {
    GameOne() { StartGame(game, 1); }
    TMatchLine FirstFreePair() const {
        for (const TMatchLine& line : game.matchLines())
            if (line.count >= 2) return line;
        return {};
    }
    QuietHost host;
    Game game{host};
};

}  // namespace

// Dialogs shown while the program runs, by their captions.
struct ShownDialogs : QObject {
    std::vector<QString> captions;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched)) captions.push_back(dialog->windowTitle());
        return false;
    }
};

// The progress box is for a picture being decoded; over a colour the start
// has nothing to show it for. The parameter: a picture background.
class QtProgramBackground : public QtProgram, public ::testing::WithParamInterface<bool> {};

TEST_P(QtProgramBackground, TheStartShowsTheProgressBoxOnlyForAPicture) {
    const bool picture = GetParam();
    Settings stored;
    stored.BitmapBackground = picture ? 1 : 0;
    stored.BackgroundFile = DEFAULT_PATH;
    stored.TileSet = DEFAULT_PATH;
    stored.Sound = 0;
    stored.PosW = 700;
    stored.PosH = 500;
    ASSERT_EQ(SaveSettings(registry, stored), ERROR_SUCCESS);
    ShownDialogs shown;
    qApp->installEventFilter(&shown);
    Run({[this] { return MainWindow() && StatusText(0).find("144") != std::string::npos; }});
    qApp->removeEventFilter(&shown);
    EXPECT_EQ(shown.captions.size(), picture ? 1u : 0u);
    for (const QString& caption : shown.captions)
        EXPECT_EQ(caption, QString::fromUtf8("Распаковывается изображение..."));
}

INSTANTIATE_TEST_SUITE_P(ColourAndPicture, QtProgramBackground, ::testing::Bool());

TEST_F(QtProgram, TwoClicksOnAFreePairOfGameOneLeave142Tiles) {
    const GameOne one;
    const Board& board = one.game.board();
    const TMatchLine pair = one.FirstFreePair();
    ASSERT_GE(pair.count, 2);

    auto steps = ChooseGame("1");
    steps.push_back([this] { return StatusText(2).find(" 1") != std::string::npos; });
    steps.push_back([&, this] {
        const BoardGeometry g = Geometry();
        for (int i = 0; i < 2; ++i) {
            const TileIndex tile = pair.tiles[size_t(i)];
            const QPoint pixel = FaceCentre(g, tile);
            EXPECT_EQ(HitTest(g, board, pixel.x(), pixel.y()), tile);
            ClickBoard(pixel);
        }
        return true;
    });
    steps.push_back([this] { return StatusText(0) == "Осталось фишек:  142"; });
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  142");
}

// The board as the screen shows it: the surface's own pixels, one to one,
// however many device pixels the screen has to each of its own.
TEST_F(QtProgram, TheBoardIsShownInTheScreensDevicePixels) {
    const std::vector<std::function<bool()>> steps = {
        [this] { return MainWindow() && StatusText(0).find("144") != std::string::npos; },
        [this] {
            const Window* main = MainWindow();
            QWidget* surface = backend.SurfaceFor(main);
            const qreal ratio = surface->devicePixelRatioF();
            EXPECT_EQ(main->dpi, qRound(96 * ratio));
            EXPECT_EQ(main->ClientWidth(), qRound(surface->width() * ratio));
            EXPECT_EQ(main->ClientHeight(), qRound(surface->height() * ratio));
            const QImage shot = surface->grab().toImage();
            // Between the bars laid over it.
            const BoardGeometry g = Geometry();
            const Rect board{0, g.originY + 1, g.boardWidth, g.originY + g.boardHeight};
            EXPECT_EQ(PixelsDiffering(shot, main->surface, board), 0);
            // Finer than an enlarged picture: within some of a dense screen's
            // pixels the device pixels differ.
            int64_t finer = 0;
            for (int32_t y = board.top; y + 1 < board.bottom; y += 2)
                for (int32_t x = board.left; x + 1 < board.right; x += 2)
                    finer += shot.pixel(x, y) != shot.pixel(x + 1, y + 1);
            EXPECT_GT(finer, 0);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
}

// Alt+X and the close box, each while a sound plays: the loop ends and the
// settings are on the disk before the program lets go of its windows and its
// sound output.
class QtProgramEnd : public QtProgram, public ::testing::WithParamInterface<bool> {};

TEST_P(QtProgramEnd, WritesTheSettingsBeforeTheWindowsGo) {
    const bool closeBox = GetParam();
    const std::vector<std::function<bool()>> steps = {
        [this] { return MainWindow() && StatusText(0).find("144") != std::string::npos; },
        [this, closeBox] {
            ui.PlaySoundResource(SND_WOW);
            if (closeBox) {
                backend.WidgetFor(MainWindow())->close();
            } else {
                QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
                QApplication::sendEvent(backend.SurfaceFor(MainWindow()), &altX);
            }
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(MainWindow() != nullptr, !closeBox);  // Alt+X leaves the window to the end of the run

    Registry stored{
        RegistryFolders{(folder.path() + "/user").toStdString(), (folder.path() + "/machine").toStdString()}};
    Settings read;
    LoadSettings(stored, read);
    EXPECT_GT(read.PosW, 0);  // nothing at all before the first run
    if (const Window* main = MainWindow()) {
        EXPECT_EQ(read.PosW, main->windowRect.right - main->windowRect.left);
    }
}

INSTANTIATE_TEST_SUITE_P(AltXAndTheCloseBox, QtProgramEnd, ::testing::Bool());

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

TEST_F(QtProgram, ASecondCopyHandsItsSavedGameOverAndTheFirstLoadsOrRefusesIt) {
    {
        QuietHost host;
        Game game(host);
        StartGame(game, 4321);
        const SavedGameImage image = EncodeSavedGame(game);
        QFile good(folder.filePath("deal.tzs"));
        ASSERT_TRUE(good.open(QIODevice::WriteOnly));
        good.write(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
        QFile broken(folder.filePath("broken.tzs"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("no saved game");
    }
    // Started in the folder with a relative name: the first copy runs elsewhere.
    QProcess withGood;
    QProcess withBroken;
    for (QProcess* second : {&withGood, &withBroken}) second->setWorkingDirectory(folder.path());
    const auto visibleBox = []() -> QMessageBox* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return nullptr;
    };
    std::vector<std::function<bool()>> steps = {
        [this] { return MainWindow() && StatusText(0).find("144") != std::string::npos; },
        [&] {
            withGood.start(QStringLiteral(TANZURI_PROGRAM), {QStringLiteral("deal.tzs")});
            return true;
        },
        [&] { return withGood.state() == QProcess::NotRunning; },
        [this] { return StatusText(2).find("4321") != std::string::npos; },
        [&] {
            withBroken.start(QStringLiteral(TANZURI_PROGRAM), {QStringLiteral("broken.tzs")});
            return true;
        },
        [&] { return withBroken.state() == QProcess::NotRunning; },
        [&] {
            QMessageBox* box = visibleBox();
            if (!box) return false;
            EXPECT_EQ(box->text().toStdString(), NOT_A_SAVED_GAME_TEXT);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return true;
        },
        [&] { return visibleBox() == nullptr; },
    };
    EXPECT_EQ(Run(steps), 0);
    for (QProcess* second : {&withGood, &withBroken}) {
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    }
    EXPECT_NE(StatusText(2).find("4321"), std::string::npos);  // the refused file left the game as it was
}

TEST(QtProgramArguments, AnythingButOneFileIsAUsageError) {
    const QStringList wrong[] = {{QStringLiteral("--bogus")}, {QStringLiteral("a.tzs"), QStringLiteral("b.tzs")}};
    for (const QStringList& arguments : wrong) {
        QProcess program;
        program.start(QStringLiteral(TANZURI_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(program.readAllStandardError().contains("usage: velmora-tanzuri [FILE.tzs]"));
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

// A whole fair game cleared with the mouse: the fireworks, a click, the win
// message, the winner's name and the table with the gold medal.
TEST_F(QtProgram, AFairWinCelebratesAsksTheNameAndShowsTheMedal) {
    constexpr uint16_t GAME = 32;  // one the demo clears, so its pairs are a way through
    std::vector<TMatchLine> pairs;
    {
        QuietHost host;
        Game demo(host);
        StartDemo(demo, GAME);
        while (!DemoIsOver(demo)) {
            ChooseDemoPair(demo);
            pairs.push_back(demo.rightLine());
            RemoveDemoPair(demo);
        }
        ASSERT_EQ(demo.tilesLeft(), 0u);
    }

    Settings roomy;  // a window larger than the smallest, as a player would make it
    roomy.PosX = 40;
    roomy.PosY = 30;
    roomy.PosW = 900;
    roomy.PosH = 680;
    roomy.Size = SW_SHOWNORMAL;
    ASSERT_EQ(SaveSettings(registry, roomy), ERROR_SUCCESS);

    int ticks = 0;
    const auto wait = [&ticks](int count) {  // count ticks of the script's own timer
        if (++ticks < count) return false;
        ticks = 0;
        return true;
    };
    auto steps = ChooseGame("32");
    steps.push_back([this] { return StatusText(2).find(" 32") != std::string::npos; });
    steps.push_back([&, this] {
        const BoardGeometry g = Geometry();
        for (const TMatchLine& pair : pairs) {
            ClickBoard(FaceCentre(g, pair.tiles[0]));
            ClickBoard(FaceCentre(g, pair.tiles[1]));
        }
        return true;
    });
    steps.push_back([&] { return wait(120); });  // a few bursts' worth of fireworks
    steps.push_back([this] {
        Screenshot("fireworks.png");
        const Window* main = MainWindow();
        const BoardGeometry g = Geometry();
        int sparks = 0;  // the board area is black but for them
        for (int32_t y = g.originY; y < g.originY + g.boardHeight; ++y)
            for (int32_t x = 0; x < g.boardWidth; ++x) sparks += main->surface.at(x, y) != 0;
        EXPECT_GT(sparks, 0);
        ClickBoard({main->ClientWidth() / 2, main->ClientHeight() / 2});
        return true;
    });
    steps.push_back([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                EXPECT_EQ(box->windowTitle().toStdString(), "Игра окончена");
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                return true;
            }
        return false;
    });
    steps.push_back([this] {
        Window* dialog = DialogTitled("Вы победили!");
        QLineEdit* field = dialog ? ControlOf<QLineEdit>(dialog) : nullptr;
        if (!field) return false;
        for (QChar c : QString::fromUtf8("Тестер")) {  // typed key by key, as a Russian keyboard sends it
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        Screenshot("name.png");
        QTest::mouseClick(DefaultButton(backend.ControlWidgets(dialog)), Qt::LeftButton);
        return true;
    });
    steps.push_back([&, this] {
        Window* dialog = DialogTitled("Таблица рекордов");
        QTreeWidget* list = dialog ? ControlOf<QTreeWidget>(dialog) : nullptr;
        if (!list || list->topLevelItemCount() == 0 || !wait(10)) return false;  // shown, and drawn
        EXPECT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(3).toStdString(), "Тестер");
        EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());  // the gold medal
        Screenshot("scores.png");
        QTest::mouseClick(DefaultButton(backend.ControlWidgets(dialog)), Qt::LeftButton);
        return true;
    });
    steps.push_back([this] { return DialogTitled("Таблица рекордов") == nullptr; });
    EXPECT_EQ(Run(steps), 0);

    ScoreTable stored;
    ASSERT_TRUE(ReadScores(registry, stored));
    EXPECT_EQ(ScoreName(stored[0]), "Тестер");
    EXPECT_EQ(stored[0].gameNumber, GAME);
    EXPECT_TRUE(IsEmptyScore(stored[1]));
}

TEST_F(QtProgram, AfterABrokenPictureIsToldTheStartGoesOnWithoutInput) {
    const QString broken = folder.filePath("not-a-picture.jpg");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some text");
    }
    Settings settings;
    settings.BitmapBackground = 1;
    settings.BackgroundFile = broken.toStdString();
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
    std::vector<std::function<bool()>> steps;
    steps.push_back([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                EXPECT_EQ(box->windowTitle().toStdString(), "Error");
                EXPECT_TRUE(box->text().endsWith(u'\n' + broken)) << box->text().toStdString();
                box->button(QMessageBox::Ok)->click();  // a click with no mouse crossing the window
                return true;
            }
        return false;
    });
    // Nothing but the program's own steps may move it on from here.
    steps.push_back([this] {
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::Dialog && !w->destroyed) return false;
        return StatusText(0).find("144") != std::string::npos;
    });
    EXPECT_EQ(Run(steps), 0);
}

namespace {

std::vector<QAccessible::Event> accessibilityEvents;

// The tiles among the board's children; the bars laid over it are the others.
int TileItems(QAccessibleInterface* board) {
    int items = 0;
    for (int i = 0; i < board->childCount(); ++i) items += board->child(i)->role() == QAccessible::ListItem;
    return items;
}

void RecordEvent(QAccessibleEvent* event) { accessibilityEvents.push_back(event->type()); }

bool Saw(QAccessible::Event type) {
    return std::find(accessibilityEvents.begin(), accessibilityEvents.end(), type) != accessibilityEvents.end();
}

}  // namespace

// The board as a screen reader reads it: a part per tile named by its face,
// the focus the keys moved, the selection and a removal.
TEST_F(QtProgram, TheAccessibleBoardFollowsTheKeys) {
    const GameOne one;
    const Board& board = one.game.board();
    const TMatchLine pair = one.FirstFreePair();
    QAccessible::installUpdateHandler(RecordEvent);
    QAccessible::setActive(true);
    QAccessibleInterface* tree = nullptr;
    // The tile with the keyboard's focus, if any.
    const auto focused = [&tree]() -> QAccessibleInterface* {
        QAccessibleInterface* f = tree ? tree->focusChild() : nullptr;
        return f && f->role() == QAccessible::ListItem ? f : nullptr;
    };

    auto steps = ChooseGame("1");
    steps.push_back([this] { return StatusText(2).find(" 1") != std::string::npos; });
    steps.push_back([&, this] {
        QWidget* surface = backend.SurfaceFor(MainWindow());
        tree = QAccessible::queryAccessibleInterface(surface);
        if (!tree) return false;
        EXPECT_EQ(tree->role(), QAccessible::List);
        EXPECT_EQ(TileItems(tree), 144);
        EXPECT_EQ(tree->childCount(), 146);  // and the two bars
        EXPECT_EQ(tree->child(0)->role() + tree->child(1)->role(), QAccessible::ToolBar + QAccessible::StatusBar);
        EXPECT_EQ(focused(), nullptr);  // no board key yet
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_Home);  // shows the focus on (0,7,0)
        QTest::keyClick(surface, Qt::Key_Tab);   // (2,0,0), the next free tile
        return true;
    });
    steps.push_back([&] {
        QAccessibleInterface* f = focused();
        if (!f) return false;
        EXPECT_EQ(f->text(QAccessible::Name).toStdString(), TileFaceName(board.at(2, 0, 0)));
        EXPECT_EQ(f->text(QAccessible::Description).toStdString(), "свободна, слой 1");
        EXPECT_TRUE(f->state().focused);
        QTest::keyClick(backend.SurfaceFor(MainWindow()), Qt::Key_Right);  // (4,0,0): boxed in
        return true;
    });
    steps.push_back([&] {
        QAccessibleInterface* f = focused();
        if (!f || f->text(QAccessible::Name).toStdString() != TileFaceName(board.at(4, 0, 0))) return false;
        EXPECT_EQ(f->text(QAccessible::Description).toStdString(), "закрыта, слой 1");
        QTest::keyClick(backend.SurfaceFor(MainWindow()), Qt::Key_Left);
        QTest::keyClick(backend.SurfaceFor(MainWindow()), Qt::Key_Space);
        return true;
    });
    steps.push_back([&] {
        QAccessibleInterface* f = focused();
        if (!f || !f->state().selected) return false;
        EXPECT_EQ(f->text(QAccessible::Description).toStdString(), "свободна, выбрана, слой 1");
        QTest::keyClick(backend.SurfaceFor(MainWindow()), Qt::Key_Escape);
        const BoardGeometry g = Geometry();
        for (int i = 0; i < 2; ++i) ClickBoard(FaceCentre(g, pair.tiles[size_t(i)]));
        return true;
    });
    steps.push_back([&] { return TileItems(tree) == 142; });
    EXPECT_EQ(Run(steps), 0);
    // Qt hands events on only while an accessibility bridge is active, which
    // the offscreen platform has none of; under AT-SPI they must all be there.
    if (QAccessible::isActive()) {
        EXPECT_TRUE(Saw(QAccessible::Focus));
        EXPECT_TRUE(Saw(QAccessible::StateChanged));
        EXPECT_TRUE(Saw(QAccessible::ObjectDestroyed));
    }
    QAccessible::installUpdateHandler(nullptr);
}
