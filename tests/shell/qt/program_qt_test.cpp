// The real program on the Qt desktop (offscreen): a deal chosen in the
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
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "core/commands.h"
#include "core/flow.h"
#include "core/sound_names.h"
#include "display/geometry.h"
#include "display/tile_set.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_status_bar.h"
#include "platform/ui/qt/main_toolbar.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "records/game_file_commands.h"
#include "records/interrupted_game.h"
#include "records/saved_game.h"
#include "records/scores.h"
#include "resources/embedded.h"
#include "shell/face_names.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/sounds.h"
#include "tests/platform/ui/qt/surface_shot.h"
#include "tools/cli/quiet_host.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kStep = std::chrono::milliseconds(20);

// Later, from the loop: what may open a modal dialog or box must not run
// inside the script's tick, whose timer does not fire again until it returns.
void Later(std::function<void()> input) { QTimer::singleShot(0, qApp, std::move(input)); }

QDialog* DialogTitled(const char* title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w);
            dialog && dialog->isVisible() && dialog->windowTitle() == QString::fromUtf8(title))
            return dialog;
    return nullptr;
}

QMessageBox* VisibleBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

QPushButton* DefaultButton(const QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault()) return button;
    return nullptr;
}

// Runs the program in this process. Every step is a check made from a Qt
// timer inside the program's own loop, until the script ends the program.
class QtProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Our own socket folder, so a copy of the game the developer has open is not disturbed.
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        qputenv("TANZURI_USER_DIR", (folder.path() + "/user").toUtf8());
        qputenv("TANZURI_MACHINE_DIR", (folder.path() + "/machine").toUtf8());
    }

    MainWindow* Window() const { return on->mainWindow(); }
    BoardWidget& Surface() const { return Window()->board(); }
    std::string StatusText(int part) const { return Window() ? Window()->status().Text(part).toStdString() : ""; }
    bool Dealt() const { return Window() && Window()->isVisible() && StatusText(0).find("144") != std::string::npos; }

    // Each step returns true when it is done; the next starts on a later tick.
    int Run(std::vector<std::function<bool()>> steps) {
        size_t next = 0;
        bool over = false;
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            if (!over && next < steps.size() && steps[next]()) ++next;
            over = over || next == steps.size() || std::chrono::steady_clock::now() > giveUp;
            if (over) EndProgram();  // on every tick, for a box the program opens meanwhile
        });
        script.start(kStep);
        const int code = RunProgram(*on, registry, program);
        EXPECT_EQ(next, steps.size()) << "the script stopped at step " << next;
        return code;
    }
    // The loop ends, and so does every dialog or box the script left open.
    void EndProgram() {
        on->Quit(0);
        while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->done(QDialog::Rejected);
    }

    // The board's layout, worked out afresh from the board widget's size.
    BoardGeometry Geometry() const {
        const TileSetReading builtIn = ReadBuiltInTileSet(program);
        const Size board = Surface().DeviceSize();
        LayoutInput in;
        in.clientWidth = board.cx;
        in.clientHeight = board.cy;
        in.nativeWidth = builtIn.contents ? builtIn.contents->TileWidth : 1;
        in.nativeHeight = builtIn.contents ? builtIn.contents->TileHeight : 1;
        return ComputeLayout(in);
    }
    // The screen pixel that holds a device pixel of the board.
    QPoint ScreenPixel(Point device) const {
        const qreal ratio = Surface().devicePixelRatioF();
        return {int(std::floor(device.x / ratio)), int(std::floor(device.y / ratio))};
    }
    // The device pixel a click there lands on: the screen pixel's first.
    Point Landing(QPoint screen) const {
        const qreal ratio = Surface().devicePixelRatioF();
        return {int32_t(std::floor(screen.x() * ratio)), int32_t(std::floor(screen.y() * ratio))};
    }
    // A click on the middle of the tile's face, right of its slanted side.
    QPoint FaceCentre(const BoardGeometry& g, TileIndex tile) const {
        const Rect face = FaceRect(g, tile);
        return ScreenPixel({(face.left + face.right) / 2, (face.top + face.bottom) / 2});
    }
    void ClickBoard(QPoint at) {
        Later([this, at] { QTest::mouseClick(&Surface(), Qt::LeftButton, Qt::NoModifier, at); });
    }

    // With TANZURI_SCREENSHOT_DIR set (under a real X server), the main
    // window and whatever box is over it, as the player sees them.
    void Screenshot(const char* name) const {
        const QString into = qEnvironmentVariable("TANZURI_SCREENSHOT_DIR");
        if (into.isEmpty() || !Window()) return;
        const QRect r = Window()->frameGeometry();
        QGuiApplication::primaryScreen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(QDir(into).filePath(QString::fromUtf8(name)));
    }

    // Plays the choose-number command and types the number in its dialog.
    std::vector<std::function<bool()>> ChooseGame(const char* number) {
        return {
            [this] { return Dealt(); },
            [this] {
                Later([this] { Window()->CommandAction(CMD_CHOOSE_NUMBER)->trigger(); });
                return true;
            },
            [number] {
                QDialog* dialog = DialogTitled("Выбрать игру");
                QLineEdit* field = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
                QPushButton* ok = dialog ? DefaultButton(*dialog) : nullptr;
                if (!field || !ok) return false;
                QTest::keyClicks(field, number);
                QTest::mouseClick(ok, Qt::LeftButton);
                return true;
            },
        };
    }

    QTemporaryDir folder;
    ProgramModule program{EmbeddedResources()};
    QtDesktop desktop{program, TANZURI_BUILD_SOUND_MODULE};
    // The desktop the program runs on: the fixture's, or one a test makes for
    // each of two runs, the first gone with its running copy before the next.
    QtDesktop* on = &desktop;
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

// Dialogs shown while the program runs, by their captions.
struct ShownDialogs : QObject {
    std::vector<QString> captions;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched)) captions.push_back(dialog->windowTitle());
        return false;
    }
};

}  // namespace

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
    Run({[this] { return Dealt(); }});
    qApp->removeEventFilter(&shown);
    EXPECT_EQ(shown.captions.size(), picture ? 1u : 0u);
    for (const QString& caption : shown.captions)
        EXPECT_EQ(caption, QString::fromUtf8("Распаковывается изображение..."));
}

INSTANTIATE_TEST_SUITE_P(ColourAndPicture, QtProgramBackground, ::testing::Bool());

TEST_F(QtProgram, TwoClicksOnAFreePairOfGameOneLeave142Tiles) {
    const GameOne one;
    const TMatchLine pair = one.FirstFreePair();
    ASSERT_GE(pair.count, 2);

    auto steps = ChooseGame("1");
    steps.push_back([this] { return StatusText(2).find(" 1") != std::string::npos; });
    steps.push_back([&, this] {
        const BoardGeometry g = Geometry();
        for (int i = 0; i < 2; ++i) {
            const TileIndex tile = pair.tiles[size_t(i)];
            const QPoint at = FaceCentre(g, tile);
            const Point landing = Landing(at);
            EXPECT_EQ(HitTest(g, one.game.board(), landing.x, landing.y), tile);
            ClickBoard(at);
        }
        return true;
    });
    steps.push_back([this] { return StatusText(0) == "Осталось фишек:  142"; });
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  142");
}

// The board as the screen shows it: the surface's own pixels, one to one,
// however many device pixels the screen has to each of its own, and opaque
// where a compositor's buffer has alpha.
TEST_F(QtProgram, TheBoardIsShownInTheScreensDevicePixels) {
    const std::vector<std::function<bool()>> steps = {
        [this] { return Dealt(); },
        [this] {
            BoardWidget& board = Surface();
            const qreal ratio = board.devicePixelRatioF();
            EXPECT_EQ(desktop.BoardDpi(), qRound(96 * ratio));
            const Size size = desktop.BoardSize();
            EXPECT_EQ(size.cx, qRound(board.width() * ratio));
            EXPECT_EQ(size.cy, qRound(board.height() * ratio));
            const QImage shot = board.grab().toImage();
            EXPECT_EQ(shot.size(), QSize(size.cx, size.cy)) << "one of the program's pixels on each device pixel";
            EXPECT_EQ(PixelsNotOpaque(board), 0);
            // Finer than an enlarged picture: within some of a dense screen's
            // pixels the device pixels differ.
            int64_t finer = 0;
            for (int32_t y = 0; y + 1 < size.cy; y += 2)
                for (int32_t x = 0; x + 1 < size.cx; x += 2) finer += shot.pixel(x, y) != shot.pixel(x + 1, y + 1);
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
        [this] { return Dealt(); },
        [this] {
            Window()->activateWindow();  // Alt+X is the window's shortcut
            return QApplication::activeWindow() == Window();
        },
        [this, closeBox] {
            Settings withSound;
            withSound.Sound = 1;
            PlayGameSound(desktop, program, withSound, SND_WOW);
            if (closeBox)
                Window()->close();
            else
                QTest::keyClick(&Surface(), Qt::Key_X, Qt::AltModifier);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);

    const Placement placed = desktop.MainWindowPlacement();
    Registry stored{
        RegistryFolders{(folder.path() + "/user").toStdString(), (folder.path() + "/machine").toStdString()}};
    Settings read;
    LoadSettings(stored, read);
    EXPECT_GT(read.PosW, 0);  // nothing at all before the first run
    EXPECT_EQ(read.PosW, placed.normal.right - placed.normal.left);
    EXPECT_EQ(read.PosH, placed.normal.bottom - placed.normal.top);
}

INSTANTIATE_TEST_SUITE_P(AltXAndTheCloseBox, QtProgramEnd, ::testing::Bool());

TEST_F(QtProgram, ASecondCopyExitsZeroAndTheFirstStays) {
    QProcess second;
    std::vector<std::function<bool()>> steps = {
        [this] { return Dealt(); },
        [&] {
            second.start(QStringLiteral(TANZURI_PROGRAM));
            return true;
        },
        [&] { return second.state() == QProcess::NotRunning; },
        [this] {
            // Still running when the second copy is gone, its window shown.
            EXPECT_TRUE(Window()->isVisible());
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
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
    std::vector<std::function<bool()>> steps = {
        [this] { return Dealt(); },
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
            QMessageBox* box = VisibleBox();
            if (!box) return false;
            EXPECT_EQ(box->text().toStdString(), NOT_A_SAVED_GAME_TEXT);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return true;
        },
        [&] { return VisibleBox() == nullptr; },
    };
    EXPECT_EQ(Run(steps), 0);
    for (QProcess* second : {&withGood, &withBroken}) {
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    }
    EXPECT_NE(StatusText(2).find("4321"), std::string::npos);  // the refused file left the game as it was
}

// The program's environment for a run of its own: private folders, the
// display variables as given (empty: unset).
QProcessEnvironment RunEnvironment(const QTemporaryDir& folder, const QString& display, const QString& platform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("TANZURI_USER_DIR"), folder.path() + "/user");
    environment.insert(QStringLiteral("TANZURI_MACHINE_DIR"), folder.path() + "/machine");
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

// Refused before anything else, the display included: the wrong option named.
TEST(QtProgramArguments, AnythingButOneFileIsAUsageErrorThatSaysWhatWasWrong) {
    const QTemporaryDir folder;
    const struct {
        QStringList arguments;
        QString platform;
        std::string fault;
    } cases[] = {
        {{QStringLiteral("--bogus")}, QStringLiteral("offscreen"), "velmora-tanzuri: unknown option --bogus\n"},
        {{QStringLiteral("-x")}, QString(), "velmora-tanzuri: unknown option -x\n"},
        {{QStringLiteral("a.tzs"), QStringLiteral("b.tzs")}, QString(), "velmora-tanzuri: one saved game at a time\n"},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(RunEnvironment(folder, QString(), c.platform));
        program.start(QStringLiteral(TANZURI_PROGRAM), c.arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2) << c.arguments.join(' ').toStdString();
        const std::string err = program.readAllStandardError().toStdString();
        EXPECT_TRUE(err.starts_with(c.fault)) << err;
        EXPECT_NE(err.find("usage: velmora-tanzuri [FILE.tzs]"), std::string::npos) << err;
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

// One line that names the variables, and none of Qt's words for developers.
TEST(QtProgramArguments, WithoutADisplayTheStartSaysSoInOneLine) {
    const QTemporaryDir folder;
    const struct {
        QString display;
        std::string said;
    } cases[] = {
        {QString(), "velmora-tanzuri: no display can be opened: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
        {QStringLiteral(":4711"), "velmora-tanzuri: no display can be opened (DISPLAY=:4711, WAYLAND_DISPLAY unset)\n"},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(RunEnvironment(folder, c.display, QString()));
        program.start(QStringLiteral(TANZURI_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(program.readAllStandardError().toStdString(), c.said);
    }
}

// A desktop session that ends, or a kill: the program ends as by Alt+X, its
// settings written and the game in play kept for the next start; until then
// a first start has written nothing.
TEST(QtProgramEnd, SigtermAndSighupEndTheGameAsExitDoes) {
    GameOne one;  // a pair gone: a game worth keeping
    const TMatchLine pair = one.FirstFreePair();
    ASSERT_GE(pair.count, 2);
    OnBoardLeftClick(one.game, pair.tiles[0]);
    OnBoardLeftClick(one.game, pair.tiles[1]);
    ASSERT_EQ(one.game.tilesLeft(), 142u);
    const SavedGameImage image = EncodeSavedGame(one.game);
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("game.tzs"));
        {
            QFile file(saved);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
        }
        QProcess program;
        program.setProcessEnvironment(RunEnvironment(folder, QString(), QStringLiteral("offscreen")));
        program.start(QStringLiteral(TANZURI_PROGRAM), {saved});
        ASSERT_TRUE(program.waitForStarted(10000));
        // It listens for later starts once its window is about to show.
        const QDir run(folder.path());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !run.entryList({QStringLiteral("*.socket")}, QDir::System).isEmpty(); }, 20000));
        QTest::qWait(300);
        const QString user = folder.path() + "/user/";
        EXPECT_FALSE(QFile::exists(user + "user.reg")) << "nothing to write before the end";
        ASSERT_EQ(kill(pid_t(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        Registry stored({(folder.path() + "/user").toStdString(), (folder.path() + "/machine").toStdString()});
        Settings settings;
        EXPECT_FALSE(LoadSettings(stored, settings)) << "the settings were saved";
        EXPECT_GT(settings.PosW, 0);
        QFile kept(user + INTERRUPTED_GAME_FILE);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the game in play was kept";
        const QByteArray bytes = kept.readAll();
        const SavedGameReading reading =
            DecodeSavedGame({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
        ASSERT_TRUE(reading.game);
        EXPECT_EQ(reading.game->tilesLeft, 142u);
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
        const QImage shot = Surface().grab().toImage();
        const BoardGeometry g = Geometry();
        const Rect area = BoardArea(g);
        int sparks = 0;  // the board area is black but for them
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x) sparks += (shot.pixel(x, y) & 0xFFFFFF) != 0;
        EXPECT_GT(sparks, 0);
        ClickBoard({Surface().width() / 2, Surface().height() / 2});
        return true;
    });
    steps.push_back([] {
        QMessageBox* box = VisibleBox();
        if (!box) return false;
        EXPECT_EQ(box->windowTitle().toStdString(), "Игра окончена");
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return true;
    });
    steps.push_back([this] {
        QDialog* dialog = DialogTitled("Вы победили!");
        QLineEdit* field = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
        if (!field) return false;
        for (QChar c : QString::fromUtf8("Тестер")) {  // typed key by key, as a Russian keyboard sends it
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        Screenshot("name.png");
        QTest::mouseClick(DefaultButton(*dialog), Qt::LeftButton);
        return true;
    });
    steps.push_back([&] {
        QDialog* dialog = DialogTitled("Таблица рекордов");
        QTreeWidget* list = dialog ? dialog->findChild<QTreeWidget*>() : nullptr;
        if (!list || list->topLevelItemCount() == 0 || !wait(10)) return false;  // shown, and drawn
        EXPECT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(3).toStdString(), "Тестер");
        EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());  // the gold medal
        Screenshot("scores.png");
        QTest::mouseClick(DefaultButton(*dialog), Qt::LeftButton);
        return true;
    });
    steps.push_back([] { return DialogTitled("Таблица рекордов") == nullptr; });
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
        QMessageBox* box = VisibleBox();
        if (!box) return false;
        EXPECT_EQ(box->windowTitle().toStdString(), "Error");
        EXPECT_TRUE(box->text().endsWith(u'\n' + broken)) << box->text().toStdString();
        box->button(QMessageBox::Ok)->click();  // a click with no mouse crossing the window
        return true;
    });
    // Nothing but the program's own steps may move it on from here.
    steps.push_back([this] { return QApplication::activeModalWidget() == nullptr && Dealt(); });
    EXPECT_EQ(Run(steps), 0);
}

namespace {

std::vector<QAccessible::Event> accessibilityEvents;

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
// the focus the keys moved, the selection and a removal; the bars beside it
// in the main window.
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

    // Read before the player does anything.
    std::vector<std::function<bool()>> steps = {[this] {
        if (!Dealt()) return false;
        EXPECT_EQ(TileItems(QAccessible::queryAccessibleInterface(&Surface())), 144) << "at the start";
        return true;
    }};
    for (auto& step : ChooseGame("1")) steps.push_back(std::move(step));
    steps.push_back([this] { return StatusText(2).find(" 1") != std::string::npos; });
    steps.push_back([&, this] {
        tree = QAccessible::queryAccessibleInterface(&Surface());
        if (!tree) return false;
        EXPECT_EQ(tree->role(), QAccessible::List);
        EXPECT_EQ(tree->text(QAccessible::Name).toStdString(), "Доска");
        EXPECT_EQ(TileItems(tree), 144);
        EXPECT_EQ(tree->childCount(), 144);  // the bars are not laid over it
        std::vector<QAccessible::Role> beside;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
        for (int i = 0; window && i < window->childCount(); ++i) beside.push_back(window->child(i)->role());
        for (QAccessible::Role role : {QAccessible::List, QAccessible::ToolBar, QAccessible::StatusBar})
            EXPECT_NE(std::find(beside.begin(), beside.end(), role), beside.end()) << "no child of role " << role;
        EXPECT_EQ(focused(), nullptr);  // no board key yet
        Surface().setFocus();
        QTest::keyClick(&Surface(), Qt::Key_Home);  // shows the focus on (0,7,0)
        QTest::keyClick(&Surface(), Qt::Key_Tab);   // (2,0,0), the next free tile
        return true;
    });
    steps.push_back([&, this] {
        QAccessibleInterface* f = focused();
        if (!f) return false;
        EXPECT_EQ(f->text(QAccessible::Name).toStdString(), TileFaceName(board.at(2, 0, 0)));
        EXPECT_EQ(f->text(QAccessible::Description).toStdString(), "свободна, слой 1");
        EXPECT_TRUE(f->state().focused);
        QTest::keyClick(&Surface(), Qt::Key_Right);  // (4,0,0): boxed in
        return true;
    });
    steps.push_back([&, this] {
        QAccessibleInterface* f = focused();
        if (!f || f->text(QAccessible::Name).toStdString() != TileFaceName(board.at(4, 0, 0))) return false;
        EXPECT_EQ(f->text(QAccessible::Description).toStdString(), "закрыта, слой 1");
        QTest::keyClick(&Surface(), Qt::Key_Left);
        QTest::keyClick(&Surface(), Qt::Key_Space);
        return true;
    });
    steps.push_back([&, this] {
        QAccessibleInterface* f = focused();
        if (!f || !f->state().selected) return false;
        EXPECT_EQ(f->text(QAccessible::Description).toStdString(), "свободна, выбрана, слой 1");
        QTest::keyClick(&Surface(), Qt::Key_Escape);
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

// The paused board shows the background alone, with its line in the middle:
// no tile face, no mark. Alt+X then keeps the game, and the next start,
// on a desktop of its own, shows it again as it was left.
TEST_F(QtProgram, APausedBoardShowsNoTileAndAltXKeepsTheGameForTheNextStart) {
    const QRgb background = qRgb(0x40, 0x60, 0x40);  // COLORREF 0x406040 reads the same either way
    Settings stored;
    stored.BitmapBackground = 0;
    stored.BackgroundColor = 0x406040;
    stored.TileSet = DEFAULT_PATH;
    stored.Sound = 0;
    stored.PosW = 700;
    stored.PosH = 500;
    ASSERT_EQ(SaveSettings(registry, stored), ERROR_SUCCESS);
    const GameOne one;
    const TMatchLine pair = one.FirstFreePair();
    ASSERT_GE(pair.count, 2);

    int64_t tilePixels = -1, textPixels = -1;
    auto steps = ChooseGame("1");
    steps.push_back([this] { return StatusText(2).find(" 1") != std::string::npos; });
    steps.push_back([&, this] {
        const BoardGeometry g = Geometry();
        for (int i = 0; i < 2; ++i) ClickBoard(FaceCentre(g, pair.tiles[size_t(i)]));
        ClickBoard(FaceCentre(g, pair.tiles[2 % pair.count]));  // a selection, which must not show either
        return true;
    });
    steps.push_back([this] { return StatusText(0) == "Осталось фишек:  142"; });
    steps.push_back([this] {
        Later([this] { Window()->CommandAction(CMD_PAUSE)->trigger(); });
        return true;
    });
    steps.push_back([&, this] {
        if (!Window()->CommandAction(CMD_PAUSE)->isChecked()) return false;
        const QImage shot = Surface().grab().toImage();
        // The line in the status bar's font at twice its size, with its shadow, around the middle.
        QFont font = QApplication::font("QStatusBar");
        if (font.pixelSize() > 0)
            font.setPixelSize(2 * font.pixelSize());
        else
            font.setPointSizeF(2 * font.pointSizeF());
        const qreal ratio = Surface().devicePixelRatioF();
        const QRect logical = QFontMetrics(font).boundingRect(Surface().rect(), Qt::AlignCenter | Qt::TextWordWrap,
                                                              QString::fromUtf8("Пауза. Нажмите P, чтобы продолжить."));
        const QRect text = QRectF(logical.x() * ratio, logical.y() * ratio, (logical.width() + 2) * ratio,
                                  (logical.height() + 2) * ratio)
                               .toAlignedRect()
                               .adjusted(-2, -2, 2, 2);
        tilePixels = textPixels = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const bool differs = (shot.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
                (text.contains(x, y) ? textPixels : tilePixels) += differs;
            }
        return true;
    });
    steps.push_back([this] {
        Window()->activateWindow();  // Alt+X is the window's shortcut
        return QApplication::activeWindow() == Window();
    });
    steps.push_back([this] {
        QTest::keyClick(&Surface(), Qt::Key_X, Qt::AltModifier);
        return true;
    });
    {
        QtDesktop first{program, TANZURI_BUILD_SOUND_MODULE};
        on = &first;
        EXPECT_EQ(Run(steps), 0);
    }
    EXPECT_EQ(tilePixels, 0) << "something but the background outside the pause line";
    EXPECT_GT(textPixels, 0) << "no pause line";
    const QString kept = folder.path() + "/user/interrupted.tzs";
    EXPECT_TRUE(QFile::exists(kept));

    std::string tiles, number;
    bool paused = true;
    {
        QtDesktop next{program, TANZURI_BUILD_SOUND_MODULE};
        on = &next;
        EXPECT_EQ(Run({[&, this] {
                      if (!Window() || !Window()->isVisible()) return false;
                      tiles = StatusText(0);
                      number = StatusText(2);
                      paused = Window()->CommandAction(CMD_PAUSE)->isChecked();
                      return true;
                  }}),
                  0);
    }
    on = &desktop;
    EXPECT_EQ(tiles, "Осталось фишек:  142");
    EXPECT_NE(number.find(" 1"), std::string::npos) << number;
    EXPECT_FALSE(paused);
    EXPECT_TRUE(QFile::exists(kept)) << "the game, unfinished again, is kept again";
}

// The toolbar's pictures come from the strip drawn for the screen: twice the
// pixels at 1.5 device pixels a pixel and more, one to one below.
TEST_F(QtProgram, TheToolbarPicturesSuitTheScreensDensity) {
    const std::vector<std::function<bool()>> steps = {
        [this] { return Dealt(); },
        [this] {
            const qreal ratio = Window()->devicePixelRatioF();
            const int expected = ratio >= 1.5 ? 32 : 16;
            QAction* button = Window()->toolbar().ButtonAction(CMD_NEW_GAME);
            if (!button) return false;
            const QPixmap shown = button->icon().pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(shown.width(), expected) << "at " << ratio << " device pixels a pixel";
            return true;
        },
    };
    EXPECT_EQ(Run(steps), 0);
}
