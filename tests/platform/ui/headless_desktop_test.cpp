// The headless desktop's own rules: what reaches the program, when, and
// what a test can read back.
#include "tests/headless/headless_desktop.h"

#include <gtest/gtest.h>

#include "platform/templates/styles.h"
#include "platform/templates/template_parser.h"

namespace {

using Step = HeadlessDesktop::Step;

constexpr uint16_t kNew = 100;
constexpr uint16_t kUndo = 108;
constexpr uint16_t kSound = 111;
constexpr uint16_t kAsk = 120;

constexpr const char* kMenu = R"(MENU
BEGIN
  POPUP "Game"
  BEGIN
    MENUITEM "New\tF2", 100
    MENUITEM "Undo\tBackspace", 108, GRAYED
    MENUITEM "Help\t?", 109
    MENUITEM "Ask", 120
  END
END
ACCELERATORS
BEGIN
  VK_F2, 100, VIRTKEY, NOINVERT
  VK_BACK, 108, VIRTKEY, NOINVERT
  "?", 109, NOINVERT
  "L", 103, VIRTKEY, CONTROL, NOINVERT
END
)";

// OK and Cancel buttons, no close box.
constexpr const char* kPlainDialog = R"(DIALOG 0, 0, 100, 40
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Plain"
BEGIN
  DEFPUSHBUTTON 1, "OK", 5, 20, 40, 14
  PUSHBUTTON    2, "Cancel", 55, 20, 40, 14
END
)";

constexpr const char* kNumbersDialog = R"(DIALOG 0, 0, 120, 100
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Numbers"
BEGIN
  EDITTEXT      10, "", 5, 5, 40, 12, ES_NUMBER
  AUTOCHECKBOX  11, "Sound", 5, 20, 60, 10
  LISTVIEW      13, "", 5, 35, 100, 50
  PUSHBUTTON    1, "Apply", 5, 85, 40, 14
  DEFPUSHBUTTON 12, "Done", 55, 85, 40, 14
END
)";

DialogTemplate Dialog(const char* text) { return ParseDialogTemplate(text).value.value(); }

MainWindowDescription TestWindow() {
    MainWindowDescription description;
    description.title = "Test";
    description.windowClass = "Test";
    description.menu = ParseMenuTemplate(kMenu).value.value();
    description.accelerators = ParseAcceleratorTemplate(kMenu).value.value();  // 103 is in no menu
    description.toolbar.buttons = {{0, kNew, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                                   {1, kSound, TBSTATE_ENABLED, TBSTYLE_CHECK},
                                   {2, kUndo, 0, TBSTYLE_BUTTON}};
    description.statusParts = {200, 400, -1};
    description.placement = {{100, 100, 900, 700}, ShowState::Normal};  // 800 x 600
    return description;
}

// The program's side: everything it hears, as one line each, in order.
struct Program final : DesktopEvents {
    explicit Program(HeadlessDesktop& shown) : desktop(shown) {}
    void OnCommand(uint16_t command) override {
        log.push_back("command " + std::to_string(command));
        if (onCommand) onCommand(command);
    }
    // Paints each area in a colour of its own: 1, 2, 3...
    void OnPaintBoard(Picture& surface, Point origin, const Rect& area) override {
        EXPECT_TRUE(origin.x == 0 && origin.y == 0) << "the headless desktop paints its whole surface at once";
        painted.push_back(area);
        const Rect inside = Intersection(area, {0, 0, surface.width, surface.height});
        for (int32_t y = inside.top; y < inside.bottom; ++y)
            for (int32_t x = inside.left; x < inside.right; ++x) surface.at(x, y) = uint32_t(painted.size());
    }
    void OnBoardMouse(const BoardMouse& mouse) override {
        log.push_back(std::string(mouse.action == MouseAction::Press ? "press " : "release ") +
                      std::to_string(mouse.point.x) + "," + std::to_string(mouse.point.y));
    }
    bool OnBoardKey(const BoardKey& key) override {
        log.push_back("key " + std::to_string(key.virtualKey));
        return true;
    }
    void OnBoardResized() override {
        const Size size = desktop.BoardSize();
        log.push_back("board " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }
    void OnPlacementChanged(const Placement&) override { log.push_back("placed"); }
    void OnTimer(int32_t id) override { ticks.push_back({desktop.Now(), id}); }
    void OnCloseRequested() override { log.push_back("close"); }
    void OnFileHandedOver(const std::string& path) override { log.push_back("file " + path); }
    std::string ToolTipFor(uint16_t) override { return {}; }

    HeadlessDesktop& desktop;
    std::function<void(uint16_t)> onCommand;
    std::vector<std::string> log;
    std::vector<Rect> painted;
    std::vector<std::pair<int64_t, int32_t>> ticks;  // when, which
};

class HeadlessDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.CreateMainWindow(TestWindow(), program));
        desktop.ShowMainWindow();
    }
    void ExpectNoFailures() {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    HeadlessDesktop desktop;
    Program program{desktop};
};

TEST_F(HeadlessDesktopTest, ShortcutsSendOnlyEnabledCommandsAndLeaveOtherKeysToTheBoard) {
    desktop.Key({VK_F2});
    desktop.Key({VK_BACK});                // Undo is greyed: swallowed, not the board's
    desktop.Key({0xBF, '?', true});        // "?" as a character, with the Shift that made it
    desktop.Key({'L', 'l', false, true});  // Ctrl+L: a command in no menu
    desktop.Key({'L', 'l'});               // plain L: the board's
    desktop.Key({VK_F2, 0, false, true});  // Ctrl+F2 is not F2
    desktop.ChooseMenu(kUndo);             // greyed in the menu too
    desktop.ClickToolbar(kUndo);           // and on the toolbar
    desktop.EnableCommand(kUndo, true);
    desktop.Key({VK_BACK});
    desktop.ClickToolbar(kUndo);
    desktop.EnableCommand(kNew, false);
    desktop.Key({VK_F2});
    desktop.ClickToolbar(kNew);
    EXPECT_EQ(program.log, (std::vector<std::string>{"command 100", "command 109", "command 103", "key 76", "key 113",
                                                     "command 108", "command 108"}));
    EXPECT_FALSE(desktop.CommandEnabled(kNew));
    EXPECT_FALSE(IsToolbarButtonEnabled(desktop.Window().toolbar, kNew));
    ExpectNoFailures();
}

TEST_F(HeadlessDesktopTest, ToolbarCheckButtonFlipsItsLookBeforeItsCommand) {
    std::vector<bool> pressedWhenSent;
    program.onCommand = [&](uint16_t) {
        pressedWhenSent.push_back(IsToolbarButtonChecked(desktop.Window().toolbar, kSound));
    };
    desktop.ClickToolbar(kSound);
    desktop.ClickToolbar(kSound);
    desktop.PressToolbarButton(kSound, true);
    desktop.EnableCommand(kSound, false);
    desktop.ClickToolbar(kSound);  // disabled: neither flips nor sends
    EXPECT_EQ(pressedWhenSent, (std::vector<bool>{true, false}));
    EXPECT_TRUE(IsToolbarButtonChecked(desktop.Window().toolbar, kSound));
    ExpectNoFailures();

    desktop.ShowToolbar(false);
    desktop.ClickToolbar(kNew);
    EXPECT_EQ(pressedWhenSent.size(), 2u);
    EXPECT_EQ(desktop.Seen().failures.size(), 1u);  // a hidden toolbar cannot be clicked
}

// A test can tell that the program sent a command's state it already had.
TEST_F(HeadlessDesktopTest, CommandStatesSentAsTheyWereAreCounted) {
    struct Case {
        const char* name;
        std::function<void(HeadlessDesktop&)> call;
        bool changes;
    };
    const Case cases[] = {
        {"undo greyed again", [](HeadlessDesktop& d) { d.EnableCommand(kUndo, false); }, false},
        {"undo enabled", [](HeadlessDesktop& d) { d.EnableCommand(kUndo, true); }, true},
        {"undo enabled again", [](HeadlessDesktop& d) { d.EnableCommand(kUndo, true); }, false},
        {"a button with no menu item", [](HeadlessDesktop& d) { d.EnableCommand(kSound, false); }, true},
        {"in neither", [](HeadlessDesktop& d) { d.EnableCommand(103, false); }, false},
        {"ask checked", [](HeadlessDesktop& d) { d.CheckMenuItem(kAsk, true); }, true},
        {"ask checked again", [](HeadlessDesktop& d) { d.CheckMenuItem(kAsk, true); }, false},
        {"no item to check", [](HeadlessDesktop& d) { d.CheckMenuItem(103, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = desktop.Seen().commandsAsAsked;
        c.call(desktop);
        EXPECT_EQ(desktop.Seen().commandsAsAsked, before + (c.changes ? 0 : 1));
    }
    EXPECT_TRUE(desktop.CommandEnabled(kUndo));
    EXPECT_TRUE(FindMenuItem(desktop.Window().menu, kAsk)->checked);
}
// The file a later start hands over reaches the program only after the call
// that opened the box has returned, whatever nests under it.
TEST_F(HeadlessDesktopTest, HandedOverFileWaitsUntilTheLastBoxHasReturned) {
    program.onCommand = [&](uint16_t) {
        desktop.RunDialog(Dialog(kPlainDialog), {{}, [&](DialogControls& dialog, int32_t) {
                                                     desktop.MessageBox("Inner", "", MB_OK);
                                                     program.log.push_back("inner box returned");
                                                     dialog.End(IDOK);
                                                 }});
        program.log.push_back("dialog returned");
    };
    desktop.AnswerDialog({Step::Call([&] { desktop.HandOver("first.tzs"); }), Step::Press(IDOK)});
    desktop.AnswerMessageBox(IDOK, {Step::Call([&] {
                                 desktop.HandOver("second.tzs");
                                 desktop.Press(MouseButton::Left, {5, 5});  // the board is out of reach under a box
                             })});
    desktop.ChooseMenu(kAsk);
    EXPECT_EQ(program.log, (std::vector<std::string>{"command 120", "inner box returned", "dialog returned",
                                                     "file first.tzs", "file second.tzs"}));
    ASSERT_EQ(desktop.Seen().failures.size(), 1u);
    EXPECT_NE(desktop.Seen().failures[0].find("under a box"), std::string::npos);

    desktop.HandOver("third.tzs");  // nothing open: at once
    EXPECT_EQ(program.log.back(), "file third.tzs");
}

TEST_F(HeadlessDesktopTest, TimersFireInTimeOrderUnderADialog) {
    desktop.StartTimer(1, 300);
    desktop.StartTimer(2, 500);
    desktop.AnswerDialog({Step::Advance(1000), Step::Fire(2), Step::Fire(3), Step::Press(IDCANCEL)});
    const int32_t result =
        desktop.RunDialog(Dialog(kPlainDialog), {{}, [](DialogControls& dialog, int32_t id) { dialog.End(id); }});
    EXPECT_EQ(result, IDCANCEL);
    using Ticks = std::vector<std::pair<int64_t, int32_t>>;
    EXPECT_EQ(program.ticks, (Ticks{{300, 1}, {500, 2}, {600, 1}, {900, 1}, {1000, 2}, {1000, 2}}));

    // Fired by hand, timer 2 is next due a whole period later; a restart takes the new period.
    program.ticks.clear();
    desktop.StartTimer(1, 700);
    desktop.AdvanceTime(1500);
    EXPECT_EQ(program.ticks, (Ticks{{1500, 2}, {1700, 1}, {2000, 2}, {2400, 1}, {2500, 2}}));
    desktop.StopTimer(2);
    EXPECT_FALSE(desktop.FireTimer(2));
    EXPECT_FALSE(desktop.TimerRunning(2));
    ExpectNoFailures();
}

// However a box or dialog goes unanswered, it ends as Escape ends it and
// the test hears why.
TEST_F(HeadlessDesktopTest, UnansweredBoxesAndDialogsAreFailuresThatEndAsEscape) {
    const DialogTemplate plain = Dialog(kPlainDialog);
    const DialogHandler endOnOk{{}, [](DialogControls& dialog, int32_t id) {
                                    if (id == IDOK) dialog.End(IDOK);
                                }};
    struct Case {
        const char* name;
        std::function<void(HeadlessDesktop&)> answer;
        std::function<int32_t(HeadlessDesktop&)> open;
        int32_t result;
        const char* failure;
        size_t answersLeft;
    };
    const std::vector<Case> cases = {
        {"no answer", [](HeadlessDesktop&) {}, [](HeadlessDesktop& d) { return d.MessageBox("?", "", MB_OKCANCEL); },
         IDCANCEL, "no answer queued", 0},
        {"another kind", [](HeadlessDesktop& d) { d.AnswerOpenFile("x.tzs"); },
         [](HeadlessDesktop& d) { return d.MessageBox("?", "", MB_OKCANCEL); }, IDCANCEL, "not for the box", 1},
        {"no such button", [](HeadlessDesktop& d) { d.AnswerMessageBox(IDCANCEL); },
         [](HeadlessDesktop& d) { return d.MessageBox("!", "", MB_OK); }, IDOK, "has no button 2", 0},
        {"steps run out", [](HeadlessDesktop& d) { d.AnswerDialog({Step::Escape()}); },
         [&](HeadlessDesktop& d) { return d.RunDialog(plain, endOnOk); }, IDCANCEL, "still open", 0},
        {"no close box",
         [](HeadlessDesktop& d) {
             d.AnswerDialog({Step::Close(), Step::Press(IDOK)});
         },
         [&](HeadlessDesktop& d) { return d.RunDialog(plain, endOnOk); }, IDOK, "no close box", 0},
        {"steps left over",
         [](HeadlessDesktop& d) {
             d.AnswerDialog({Step::Press(IDOK), Step::Press(IDOK)});
         },
         [&](HeadlessDesktop& d) { return d.RunDialog(plain, endOnOk); }, IDOK, "steps of its script left", 0},
        {"no such field",
         [](HeadlessDesktop& d) {
             d.AnswerDialog({Step::Type(IDOK, "x"), Step::Press(IDOK)});
         },
         [&](HeadlessDesktop& d) { return d.RunDialog(plain, endOnOk); }, IDOK, "no field 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDesktop fresh;
        c.answer(fresh);
        EXPECT_EQ(c.open(fresh), c.result);
        ASSERT_EQ(fresh.Seen().failures.size(), 1u);
        EXPECT_NE(fresh.Seen().failures[0].find(c.failure), std::string::npos) << fresh.Seen().failures[0];
        EXPECT_EQ(fresh.AnswersLeft(), c.answersLeft);
    }
}

TEST_F(HeadlessDesktopTest, DialogControlsTakeTypingAndTicksAndStayReadable) {
    std::vector<std::string> seen;
    const DialogHandler handler{
        [](DialogControls& dialog) {
            dialog.SetList(13, {{"Name", 60}}, {{-1, {"Маша"}}}, {}, 0);
        },
        [&](DialogControls& dialog, int32_t id) {
            seen.push_back(std::to_string(id) + ": " + dialog.Text(10) + (dialog.Checked(11) ? " ticked" : ""));
            if (id == 12) dialog.End(id);
        }};
    desktop.AnswerDialog({Step::Type(10, "4a2"), Step::Press(11), Step::Press(1), Step::Press(12)});
    EXPECT_EQ(desktop.RunDialog(Dialog(kNumbersDialog), handler), 12);
    EXPECT_EQ(seen, (std::vector<std::string>{"11: 42 ticked", "1: 42 ticked", "12: 42 ticked"}));
    ASSERT_EQ(desktop.Seen().dialogs.size(), 1u);
    const HeadlessDialog& shown = *desktop.Seen().dialogs[0].dialog;
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.Find(13)->rows[0].cells, std::vector<std::string>{"Маша"});
    EXPECT_EQ(shown.ListClientWidth(13), 146);  // 100 dialog units are 150 px, less the border
    EXPECT_EQ(shown.Text(99), "");              // a missing id reads as empty
    ExpectNoFailures();
}

TEST(HeadlessDesktopBoard, SizeFollowsPlacementBarsDensityAndWindowManager) {
    struct Case {
        const char* name;
        Placement placement;
        bool toolbar, fullScreen, windowManager;
        int32_t dpi;
        Size board;
    };
    const Rect normal{100, 100, 900, 700};
    const std::vector<Case> cases = {
        // 800 less 2 x 4 of frame; 600 less 2 x 4, caption, menu, toolbar 26 and status bar 20.
        {"normal", {normal, ShowState::Normal}, true, false, true, 96, {792, 508}},
        {"no toolbar", {normal, ShowState::Normal}, false, false, true, 96, {792, 534}},
        {"maximised", {normal, ShowState::Maximised}, true, false, true, 96, {1016, 652}},
        {"maximised, no manager", {normal, ShowState::Maximised}, true, false, false, 96, {792, 508}},
        {"full screen", {normal, ShowState::Maximised}, true, true, true, 96, {1024, 703}},
        {"twice as dense", {normal, ShowState::Normal}, true, false, true, 192, {1584, 1016}},
        {"half as dense again", {normal, ShowState::Normal}, false, false, true, 144, {1188, 801}},
        {"off the screen", {{-5000, 300, -4000, 2000}, ShowState::Normal}, true, false, true, 96, {992, 652}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDesktop desktop;
        Program program{desktop};
        ScreenInfo screen = desktop.Screen();
        screen.dpi = c.dpi;
        desktop.SetScreen(screen);
        if (!c.windowManager) desktop.RunWithoutWindowManager();
        MainWindowDescription description = TestWindow();
        description.placement = c.placement;
        ASSERT_TRUE(desktop.CreateMainWindow(description, program));
        desktop.ShowToolbar(c.toolbar);
        desktop.SetFullScreen(c.fullScreen);
        desktop.ShowMainWindow();
        EXPECT_EQ(desktop.BoardSize().cx, c.board.cx);
        EXPECT_EQ(desktop.BoardSize().cy, c.board.cy);
        EXPECT_EQ(desktop.Board().width, c.board.cx);
        EXPECT_EQ(desktop.Board().height, c.board.cy);
    }
}

TEST_F(HeadlessDesktopTest, PlayerPlacesTheWindowThenTheBoardHearsOfItsNewSize) {
    desktop.Move({0, 30});
    desktop.Resize({500, 400});
    desktop.Maximise();
    desktop.Restore();
    desktop.ShowStatusBar(false);
    ScreenInfo dense = desktop.Screen();
    dense.dpi = 192;
    desktop.SetScreen(dense);
    dense.width = 1280;  // the board keeps its size, and hears of the wider screen
    desktop.SetScreen(dense);
    EXPECT_EQ(program.log,
              (std::vector<std::string>{"placed", "placed", "board 492x308", "placed", "board 1016x652", "placed",
                                        "board 492x308", "board 492x328", "board 984x656", "board 984x656"}));
    EXPECT_EQ(desktop.MainWindowPlacement(), (Placement{{0, 30, 500, 430}, ShowState::Normal}));
    ExpectNoFailures();
}

// As a desktop places a window: onto the screen, no smaller than its
// smallest once moved; and a window not yet shown hears of no new size.
TEST(HeadlessDesktopPlacement, PlacementsComeOntoTheScreenAndTheBoardHearsOnlyOnceShown) {
    HeadlessDesktop desktop;
    Program program{desktop};
    MainWindowDescription description = TestWindow();
    description.placement = {{-4, -28, 796, 572}, ShowState::Normal};  // the title bar above the screen
    description.minimumSize = {601, 478};
    ASSERT_TRUE(desktop.CreateMainWindow(description, program));
    EXPECT_EQ(desktop.MainWindowPlacement(), (Placement{{0, 24, 800, 624}, ShowState::Normal}));
    desktop.PlaceMainWindow({{3000, 200, 3300, 400}, ShowState::Maximised});  // on a screen that is gone
    EXPECT_EQ(desktop.MainWindowPlacement(), (Placement{{423, 200, 1024, 678}, ShowState::Maximised}));
    desktop.ShowToolbar(false);
    desktop.SetFullScreen(true);
    EXPECT_EQ(desktop.BoardSize().cx, 1024);
    EXPECT_TRUE(program.log.empty());
    desktop.ShowMainWindow();
    desktop.SetFullScreen(false);
    EXPECT_EQ(program.log, std::vector<std::string>{"board 1016x678"});
}

TEST_F(HeadlessDesktopTest, BoardPaintsOnlyWhatWasAskedSinceTheLastLook) {
    const Picture& first = desktop.Board();  // the whole board at the show
    ASSERT_EQ(program.painted, (std::vector<Rect>{{0, 0, 792, 508}}));
    desktop.Board();
    EXPECT_EQ(program.painted.size(), 1u);  // nothing asked, nothing painted

    desktop.UpdateBoard({10, 10, 20, 20});
    desktop.UpdateBoard({30, 5, 40, 15});
    desktop.UpdateBoard({780, 500, 900, 900});  // cut to the board
    const Picture& board = desktop.Board();
    EXPECT_EQ(&board, &first);
    ASSERT_EQ(program.painted.size(), 2u);
    EXPECT_EQ(program.painted[1], (Rect{10, 5, 792, 508}));
    EXPECT_EQ(board.at(9, 300), 1u);
    EXPECT_EQ(board.at(10, 300), 2u);
    EXPECT_EQ(board.at(400, 4), 1u);
    EXPECT_EQ(desktop.Seen().updates.size(), 3u);
    EXPECT_EQ(desktop.Seen().updates[2], (Rect{780, 500, 900, 900}));  // as asked
}

TEST_F(HeadlessDesktopTest, RunPlaysTheScriptUntilQuitWhichEndsTheOpenDialogToo) {
    int32_t dialogResult = 0;
    program.onCommand = [&](uint16_t) { dialogResult = desktop.RunDialog(Dialog(kPlainDialog), {}); };
    desktop.AnswerDialog({Step::Call([&] { desktop.Quit(3); }), Step::Press(IDOK)});
    desktop.Then([&] { desktop.Click({7, 8}); });
    desktop.Then([&] { desktop.ChooseMenu(kAsk); });
    desktop.Then([&] { desktop.PressCloseBox(); });  // never played
    EXPECT_EQ(desktop.Run(), 3);
    EXPECT_EQ(dialogResult, IDCANCEL);
    EXPECT_EQ(program.log, (std::vector<std::string>{"press 7,8", "release 7,8", "command 120"}));
    ExpectNoFailures();

    EXPECT_EQ(desktop.Run(), -1);  // the close box is left, and no quit
    ASSERT_EQ(program.log.back(), "close");
    ASSERT_EQ(desktop.Seen().failures.size(), 1u);
    EXPECT_NE(desktop.Seen().failures[0].find("ran out"), std::string::npos);

    desktop.Quit(5);  // outside the loop it ends nothing, but the test hears of it
    EXPECT_EQ(desktop.Seen().quits, (std::vector<int32_t>{3, 5}));
}

}  // namespace

// Work started by an input runs once the input is handled, its report
// straight after; held, each waits for the test's step.
TEST_F(HeadlessDesktopTest, BackgroundWorkRunsAfterTheInputOrWhenTheTestSteps) {
    program.onCommand = [&](uint16_t command) {
        desktop.RunInBackground([&, command] { program.log.push_back("work " + std::to_string(command)); },
                                [&, command] { program.log.push_back("report " + std::to_string(command)); });
        program.log.push_back("handled");
    };
    desktop.ChooseMenu(kAsk);
    EXPECT_EQ(program.log, (std::vector<std::string>{"command 120", "handled", "work 120", "report 120"}));
    EXPECT_EQ(desktop.BackgroundWorkWaiting(), 0u);

    program.log.clear();
    desktop.HoldBackgroundWork();
    desktop.ChooseMenu(kAsk);
    desktop.Key({VK_F2});
    EXPECT_EQ(program.log, (std::vector<std::string>{"command 120", "handled", "command 100", "handled"}));
    EXPECT_EQ(desktop.BackgroundWorkWaiting(), 2u);
    program.log.clear();
    desktop.FinishBackgroundWork();
    EXPECT_EQ(program.log, (std::vector<std::string>{"work 120", "work 100"}));
    EXPECT_EQ(desktop.BackgroundWorkWaiting(), 0u);
    program.log.clear();
    desktop.DeliverBackgroundReports();
    EXPECT_EQ(program.log, (std::vector<std::string>{"report 120", "report 100"}));
    ExpectNoFailures();
}

// A press reaches the modeless dialog open last; one with no such button,
// or with none open, is a failure.
TEST_F(HeadlessDesktopTest, APressInAModelessDialogGoesToItsCommand) {
    std::vector<int32_t> pressed;
    desktop.PressInModeless(IDOK);
    std::unique_ptr<ModelessDialog> box = desktop.OpenModeless(Dialog(kPlainDialog));
    box->SetCommand([&](int32_t id) {
        pressed.push_back(id);
        box.reset();  // as the program may
    });
    desktop.PressInModeless(7);
    desktop.PressInModeless(IDCANCEL);
    EXPECT_EQ(pressed, std::vector<int32_t>{IDCANCEL});
    EXPECT_EQ(box, nullptr);
    EXPECT_FALSE(desktop.Seen().dialogs.back().dialog->open);
    desktop.PressInModeless(IDCANCEL);  // gone
    ASSERT_EQ(desktop.Seen().failures.size(), 3u);
    EXPECT_NE(desktop.Seen().failures[0].find("no modeless dialog"), std::string::npos);
    EXPECT_NE(desktop.Seen().failures[1].find("no button 7"), std::string::npos);
    EXPECT_NE(desktop.Seen().failures[2].find("no modeless dialog"), std::string::npos);
}
