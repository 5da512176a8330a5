// The Qt desktop's main window on the offscreen platform, made of the
// program's own menu, accelerators and toolbar: what it shows, what its
// keys and buttons send, its board's pixels and its placement.
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

#include "platform/templates/styles.h"
#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_status_bar.h"
#include "platform/ui/qt/main_toolbar.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"
#include "tests/platform/ui/qt/surface_shot.h"

namespace {

// The window is created for each test but left hidden. Tests of actions and texts need no more;
// those that send keys, click or look at paints call Show first.
class QtDesktopWindow : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so window() has a window to
    // return.
    void SetUp() override { ASSERT_TRUE(desktop.CreateMainWindow(description, events)); }
    // Qt's shortcuts fire only in the active window, so being exposed is not enough for the key
    // tests.
    void Show() {
        desktop.ShowMainWindow();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    MainWindow& window() { return *desktop.mainWindow(); }
    BoardWidget& board() { return window().board(); }
    // Goes from the command to its action and on to the widget the toolbar made for it, so a test
    // can click the real button and not just trigger the action.
    QWidget* Button(uint16_t command) {
        return window().toolbar().widgetForAction(window().toolbar().ButtonAction(command));
    }

    // Kept as a member so that a test can compare the window with the very description it was made
    // from.
    MainWindowDescription description = ProgramMainWindow();
    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

// The menu bar's items against the template's, in order and depth.
void ExpectItems(const QList<QAction*>& shown, const std::vector<MenuItem>& items) {
    // Fatal, because the loop indexes both lists by the same number.
    ASSERT_EQ(shown.size(), qsizetype(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        const QAction* action = shown[qsizetype(i)];
        // Traces nest through the recursion, so a failure in a submenu names the items above it as
        // well.
        SCOPED_TRACE(item.text);
        EXPECT_EQ(action->isSeparator(), item.separator);
        EXPECT_EQ(action->menu() != nullptr, item.popup);
        // A separator has no text or state worth comparing.
        if (item.separator) continue;
        // The key text as written, after the tab; Qt adds no shortcut text of its own.
        EXPECT_EQ(action->text().toStdString(), item.text);
        EXPECT_TRUE(action->shortcut().isEmpty());
        // A popup is checked through its own items, to any depth; its enabled and checked states
        // are not compared.
        if (item.popup) {
            ExpectItems(action->menu()->actions(), item.submenu);
            continue;
        }
        EXPECT_EQ(action->isEnabled(), !item.grayed);
        EXPECT_EQ(action->isChecked(), item.checked);
    }
}

}  // namespace

// First compares the whole tree as built, then changes states through the desktop and reads them
// from the window's actions, so both ends are covered.
TEST_F(QtDesktopWindow, TheMenuBarShowsTheTemplatesItemsKeyTextsAndStates) {
    ExpectItems(window().menuBar()->actions(), description.menu.items);
    EXPECT_EQ(window().CommandAction(107)->text(), QStringLiteral("&Выход\tAlt-X"));
    EXPECT_FALSE(window().CommandAction(108)->isEnabled());

    desktop.EnableCommand(108, true);
    desktop.CheckMenuItem(105, true);
    EXPECT_TRUE(window().CommandAction(108)->isEnabled());
    EXPECT_TRUE(window().CommandAction(105)->isChecked());
    desktop.CheckMenuItem(105, false);
    EXPECT_FALSE(window().CommandAction(105)->isChecked());
}

// A checkable QAction flips its own mark when triggered. Item 105 starts checked and has to be
// checked afterwards, so the mark changes only when the program calls CheckMenuItem.
TEST_F(QtDesktopWindow, ChoosingAMenuItemSendsItsCommandAndLeavesTheCheckMarkToTheProgram) {
    desktop.CheckMenuItem(105, true);
    window().CommandAction(105)->trigger();
    EXPECT_EQ(events.commands, std::vector<uint16_t>{105});
    EXPECT_TRUE(window().CommandAction(105)->isChecked());
    EXPECT_TRUE(desktop.MenuItemChecked(105));
    EXPECT_FALSE(desktop.MenuItemChecked(100));
}

// The state is read through the desktop and from the action itself, so the two cannot drift apart
// unseen.
TEST_F(QtDesktopWindow, ACommandsStateIsReadFromItsAction) {
    EXPECT_FALSE(desktop.CommandEnabled(108));  // greyed in the template
    desktop.EnableCommand(108, true);
    EXPECT_TRUE(desktop.CommandEnabled(108));
    EXPECT_TRUE(window().CommandAction(108)->isEnabled());
}

TEST_F(QtDesktopWindow, AcceleratorsSendTheirCommandsAndAGreyedCommandsKeyDoesNothing) {
    Show();
    // The question mark's case below expects 109 to be sent, and a disabled command's key sends
    // nothing.
    desktop.EnableCommand(109, true);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<uint16_t> commands;
    };
    // F2 appears with three different modifiers, so matching the key alone would send the wrong
    // command. An empty list means that nothing may be sent.
    const Case cases[] = {
        {Qt::Key_F2, Qt::NoModifier, {100}},        {Qt::Key_F2, Qt::ShiftModifier, {101}},
        {Qt::Key_F2, Qt::ControlModifier, {102}},   {Qt::Key_L, Qt::ControlModifier, {103}},
        {Qt::Key_X, Qt::AltModifier, {107}},        {Qt::Key_Question, Qt::NoModifier, {109}},
        {Qt::Key_Backspace, Qt::NoModifier, {}},     // undo is greyed
        {Qt::Key_Backspace, Qt::ShiftModifier, {}},  // and so is going back to a winnable position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Both lists start empty for each case, so a command left from the case before cannot pass
        // for this one's.
        events.commands.clear();
        events.keys.clear();
        QTest::keyClick(&board(), c.key, c.modifiers);
        EXPECT_EQ(events.commands, c.commands);
        for (const BoardKey& key : events.keys)  // the modifier keys themselves do reach it
            EXPECT_TRUE(key.virtualKey == VK_SHIFT || key.virtualKey == VK_CONTROL || key.virtualKey == VK_MENU)
                << "a shortcut's key reached the board: " << key.virtualKey;
    }
    // The same key that sent nothing above now sends 108, which proves that the greyed state held
    // it back and not a missing accelerator.
    desktop.EnableCommand(108, true);
    events.commands.clear();
    QTest::keyClick(&board(), Qt::Key_Backspace);
    EXPECT_EQ(events.commands, std::vector<uint16_t>{108});
}

// F10 and Alt pressed and let go alone open the menu bar at its first menu,
// and Alt with a menu's underlined letter opens that menu. Alt with another
// key first, or a click between, opens nothing.
TEST_F(QtDesktopWindow, F10ALoneAltAndAltWithALetterOpenTheMenus) {
    Show();
    const QList<QAction*> menus = window().menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    // The cast gives null for a popup that is no menu, so null means that no menu is open.
    const auto opened = [] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? qobject_cast<QMenu*>(popup) : nullptr;
    };
    // Closing a submenu leaves its parent as the active popup, hence the loop. The highlighted
    // title is cleared and the focus put back, so each case starts with the board taking the keys.
    const auto closeMenus = [&] {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        window().menuBar()->setActiveAction(nullptr);
        board().setFocus();
    };
    const struct {
        const char* what;
        std::function<void()> keys;
        QAction* menu;  // null: none opens
    } cases[] = {
        {"F10", [&] { QTest::keyClick(&board(), Qt::Key_F10); }, menus[0]},
        {"a lone Alt",
         [&] {
             // The press carries the Alt modifier and the release does not, so the pair reads as
             // Alt going down and up with nothing between.
             QTest::keyPress(&board(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(&board(), Qt::Key_Alt, Qt::NoModifier);
         },
         menus[0]},
        {"Alt+X, the exit's key",
         [&] {
             QTest::keyPress(&board(), Qt::Key_Alt, Qt::AltModifier);
             // The key between press and release uses Alt up as part of a shortcut, so the release
             // must not open the menu.
             QTest::keyClick(&board(), Qt::Key_X, Qt::AltModifier);
             QTest::keyRelease(&board(), Qt::Key_Alt, Qt::NoModifier);
         },
         nullptr},
        {"Alt held over a click",
         [&] {
             QTest::keyPress(&board(), Qt::Key_Alt, Qt::AltModifier);
             // A click counts like a key: Alt was held for it, so letting go means nothing more.
             QTest::mouseClick(&board(), Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
             QTest::keyRelease(&board(), Qt::Key_Alt, Qt::NoModifier);
         },
         nullptr},
        {"Alt, then another window, then back for the release",
         [&] {
             QTest::keyPress(&board(), Qt::Key_Alt, Qt::AltModifier);
             // The deactivation is sent by hand in place of a real second window. It has to make
             // the window forget the pending Alt, or the release would open the first menu.
             QEvent away(QEvent::WindowDeactivate);
             QApplication::sendEvent(&window(), &away);
             QTest::keyRelease(&board(), Qt::Key_Alt, Qt::NoModifier);
         },
         nullptr},
        {"Alt with the first menu's letter",
         [&] {
             // The letter's own key, as a Russian layout sends it.
             QTest::sendKeyEvent(QTest::Click, &board(), Qt::Key(QChar(u'И').unicode()), QStringLiteral("и"),
                                 Qt::AltModifier);
         },
         menus[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        closeMenus();
        events.commands.clear();
        c.keys();
        // Only an expected menu is waited for. Where none should open, the state is checked
        // straight after the keys.
        if (c.menu) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return opened() != nullptr; }, 1000));
        }
        // menuAction() of the open menu is the title's action in the bar, so this tells which menu
        // opened and, with null, that none did.
        EXPECT_EQ(opened() ? opened()->menuAction() : nullptr, c.menu);
        EXPECT_EQ(window().menuBar()->activeAction(), c.menu) << "the menu's title is highlighted";
    }
    // The last case leaves a menu open, which has to be gone before the window is destroyed.
    closeMenus();
}

// Makes its own desktop because the accelerators have to be replaced before CreateMainWindow,
// which the fixture has already called in SetUp.
TEST(QtDesktopShortcuts, EachKeyOfACommandSendsItAndTheFirstEntryOfAKeyRules) {
    MainWindowDescription description = ProgramMainWindow();
    // Command 200 has two keys, F5 and Ctrl+R, and F6 is listed for both 201 and 202. Pressing the
    // three gives 200, 200, 201: both keys work, and the later entry for F6 is dropped.
    description.accelerators.entries = {
        {FVIRTKEY, VK_F5, 200}, {FVIRTKEY | FCONTROL, 'R', 200}, {FVIRTKEY, VK_F6, 201}, {FVIRTKEY, VK_F6, 202}};
    DesktopRecorder events;
    QtDesktop desktop(Program());
    ASSERT_TRUE(desktop.CreateMainWindow(description, events));
    desktop.ShowMainWindow();
    desktop.mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desktop.mainWindow()));
    QWidget* board = &desktop.mainWindow()->board();
    QTest::keyClick(board, Qt::Key_F5);
    QTest::keyClick(board, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(board, Qt::Key_F6);
    EXPECT_EQ(events.commands, (std::vector<uint16_t>{200, 200, 201}));
}

// Neither the arrow nor Tab may be used up by Qt's moving of the focus; the board gets them as
// keys.
TEST_F(QtDesktopWindow, KeysNoShortcutTakesReachTheBoardAsVirtualKeys) {
    Show();
    QTest::keyClick(&board(), Qt::Key_Right);
    QTest::keyClick(&board(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(&board(), Qt::Key_Space);
    // Three clicks make four keys, because the Shift of Shift+Tab arrives as a key press of its
    // own before the Tab.
    ASSERT_EQ(events.keys.size(), 4u);
    EXPECT_EQ(events.keys[0].virtualKey, VK_RIGHT);
    EXPECT_EQ(events.keys[1].virtualKey, VK_SHIFT);
    EXPECT_EQ(events.keys[2].virtualKey, VK_TAB);
    EXPECT_TRUE(events.keys[2].shift);
    EXPECT_EQ(events.keys[3].virtualKey, VK_SPACE);
    EXPECT_EQ(events.keys[3].character, uint32_t(' '));
    EXPECT_TRUE(events.commands.empty());
}

TEST_F(QtDesktopWindow, ToolbarButtonsShowTheirStatesAndACheckButtonFlipsBeforeItsCommand) {
    Show();
    MainToolbar& toolbar = window().toolbar();
    EXPECT_FALSE(toolbar.isMovable());
    EXPECT_EQ(toolbar.contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_TRUE(toolbar.ButtonAction(40002)->isChecked());
    EXPECT_FALSE(toolbar.ButtonAction(109)->isChecked());
    EXPECT_FALSE(toolbar.ButtonAction(108)->isEnabled());
    EXPECT_FALSE(toolbar.ButtonAction(100)->isCheckable());
    // value(0) gives an invalid size when the icon holds none, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(toolbar.ButtonAction(40002)->icon().availableSizes().value(0), QSize(16, 16));
    // The strip's button face is clear, so the bar's face shows round the picture.
    const QImage speaker = toolbar.ButtonAction(40002)->icon().pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(qAlpha(speaker.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(speaker.pixel(0, 15)), 0) << "the row the strip does not hold";
    // Counts the fully opaque pixels. Without it a picture that is clear all over would pass the
    // two checks above.
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) drawn += qAlpha(speaker.pixel(x, y)) == 255;
    EXPECT_GT(drawn, 16);

    std::vector<bool> pressedAtCommand;
    // Looks at the button while its command is being delivered, the only moment that shows whether
    // it flipped before or after.
    events.onCommand = [&](uint16_t command) {
        pressedAtCommand.push_back(toolbar.ButtonAction(command)->isChecked());
    };
    QTest::mouseClick(Button(40002), Qt::LeftButton);
    QTest::mouseClick(Button(109), Qt::LeftButton);
    QTest::mouseClick(Button(108), Qt::LeftButton);  // disabled
    EXPECT_EQ(events.commands, (std::vector<uint16_t>{40002, 109}));
    // 40002 starts pressed and so reads false, 109 starts up and reads true; the disabled 108 adds
    // nothing to either list.
    EXPECT_EQ(pressedAtCommand, (std::vector<bool>{false, true}));

    desktop.PressToolbarButton(40002, true);
    desktop.EnableCommand(108, true);
    EXPECT_TRUE(toolbar.ButtonAction(40002)->isChecked());
    EXPECT_TRUE(toolbar.ButtonAction(108)->isEnabled());
    // The click above left the toolbar's 109 pressed. Button and menu item have separate check
    // marks, so the menu's stays off.
    EXPECT_FALSE(window().CommandAction(109)->isChecked()) << "the menu item has no pressed look";
}

TEST_F(QtDesktopWindow, AToolbarTooltipIsAskedOfTheProgramWhenItShows) {
    Show();
    QWidget* button = Button(104);
    // The event is sent directly, so the test need not wait for the hover delay. It takes the
    // point twice, in the button's coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("tip 104"));
    // The tooltip belongs to the whole application and would otherwise linger into later tests.
    QToolTip::hideText();
}

TEST_F(QtDesktopWindow, TheStatusBarShowsEachPartsTextAndTellsAReaderAllOfThem) {
    desktop.SetStatusText(0, "Осталось фишек:  144");
    desktop.SetStatusText(2, "Номер игры:     7");
    // The parts are numbered 0 to 2, so this text has to be ignored and may not appear in the
    // description below.
    desktop.SetStatusText(5, "no such part");
    EXPECT_EQ(window().status().Text(0), QStringLiteral("Осталось фишек:  144"));
    EXPECT_EQ(window().status().Text(1), QString());
    // The texts are joined by "; " and the empty part 1 is left out, with no doubled separator.
    EXPECT_EQ(window().status().accessibleDescription(), QStringLiteral("Осталось фишек:  144; Номер игры:     7"));
}

TEST(QtDesktopStatusBar, ATextAsWideAsItsPartsSampleIsShownWhole) {
    // The desktop comes first because StatusTextWidth is asked before there is a window: the
    // widths go into the description it is made from.
    QtDesktop desktop(Program());
    const std::string samples[] = {"Осталось фишек: 00000", "000:000:", "Номер игры: 000000"};
    MainWindowDescription description = ProgramMainWindow();
    description.statusParts.clear();
    // Turns widths into right edges by adding each to the edge before: widths 150, 60 and 130
    // would give 150, 210 and 340.
    for (const std::string& sample : samples)
        description.statusParts.push_back((description.statusParts.empty() ? 0 : description.statusParts.back()) +
                                          desktop.StatusTextWidth(sample));
    DesktopRecorder events;
    ASSERT_TRUE(desktop.CreateMainWindow(description, events));
    desktop.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
    // The labels are taken in child order, which has to be the order of the parts for the index to
    // match in the loop.
    const QList<QLabel*> parts = desktop.mainWindow()->status().findChildren<QLabel*>();
    ASSERT_EQ(parts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        desktop.SetStatusText(i, samples[i]);
        const QLabel& part = *parts[i];
        // contentsRect leaves out the label's frame and margins, so the part has to be wider than
        // the bare text by that much.
        EXPECT_LE(part.fontMetrics().horizontalAdvance(part.text()), part.contentsRect().width()) << samples[i];
        // Parts may touch but not overlap, or one would hide the end of its neighbour's text.
        if (i > 0) {
            EXPECT_GE(part.x(), parts[i - 1]->x() + parts[i - 1]->width());
        }
    }
    EXPECT_LT(parts[2]->x() + parts[2]->width(), desktop.mainWindow()->width()) << "the last part does not stretch";
}

TEST_F(QtDesktopWindow, TheFirstFrameShownIsTheProgramsBoard) {
    const Size before = desktop.BoardSize();
    EXPECT_GT(before.cy, 0);
    Show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(events.painted.empty());
    const Size size = desktop.BoardSize();
    // The union only shows how far the paints reach; the loop after it shows that the bands leave
    // no gap and do not overlap.
    EXPECT_EQ(events.PaintedUnion(), (Rect{0, 0, size.cx, size.cy}));
    for (size_t i = 1; i < events.painted.size(); ++i)
        EXPECT_EQ(events.painted[i].top, events.painted[i - 1].bottom) << "bands of whole rows, top to bottom";
    // What the screen holds: the backing store, grabbed.
    const QImage shot = board().screen()->grabWindow(window().winId()).toImage();
    // The grab is of the whole window, bars included, so board pixels are looked up from where the
    // board begins in it.
    const QPoint at = board().mapTo(&window(), QPoint(0, 0));
    // The mask drops the alpha byte, as the pattern holds only the three colour bytes.
    int64_t differing = 0;
    for (int32_t y = 0; y < size.cy; ++y)
        for (int32_t x = 0; x < size.cx; ++x)
            differing += (shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != BoardPattern(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(PixelsNotOpaque(board()), 0);
    // The attribute tells Qt that the board fills all its pixels, so Qt clears nothing beforehand.
    // That makes a pixel left unpainted an error, which the counts above would show.
    EXPECT_TRUE(board().testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(QtDesktopWindow, AnUpdatedAreaIsPaintedAgainAndOnlyIt) {
    Show();
    // The paints of the first show have to be over before the list is cleared, or they would be
    // counted with the update.
    QCoreApplication::processEvents();
    events.painted.clear();
    // An area 20 wide and 5 high, with exclusive right and bottom; the paint has to cover exactly
    // that, not the whole board.
    desktop.UpdateBoard({10, 20, 30, 25});
    QCoreApplication::processEvents();
    ASSERT_EQ(events.painted.size(), 1u);
    EXPECT_EQ(events.painted.front(), (Rect{10, 20, 30, 25}));
}

TEST_F(QtDesktopWindow, TheMouseArrivesAtTheDevicePixelAndARightReleaseOutsideStillComes) {
    Show();
    QTest::mousePress(&board(), Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseRelease(&board(), Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mousePress(&board(), Qt::RightButton, {}, QPoint(7, 8));
    // The release lies left of and below the board. The point is reported as it is, negative and
    // not clamped to the edge.
    QTest::mouseRelease(&board(), Qt::RightButton, {}, QPoint(-30, board().height() + 40));
    // Press and release for each button, in order, so entry 3 is the right button's release.
    ASSERT_EQ(events.mice.size(), 4u);
    EXPECT_EQ(events.mice[0].button, MouseButton::Left);
    EXPECT_EQ(events.mice[0].action, MouseAction::Press);
    EXPECT_EQ(events.mice[0].point.x, 40);
    EXPECT_EQ(events.mice[0].point.y, 50);
    EXPECT_EQ(events.mice[3].button, MouseButton::Right);
    EXPECT_EQ(events.mice[3].action, MouseAction::Release);
    EXPECT_EQ(events.mice[3].point.x, -30);
}

TEST_F(QtDesktopWindow, HidingABarGivesTheBoardItsRoomAndTellsTheProgram) {
    Show();
    const Size before = desktop.BoardSize();
    desktop.ShowToolbar(false);
    desktop.ShowStatusBar(false);
    QCoreApplication::processEvents();
    EXPECT_GT(events.resized, 0);
    EXPECT_GT(desktop.BoardSize().cy, before.cy);
    events.painted.clear();
    // repaint() paints before it returns, unlike update(), so the union can be read at once.
    board().repaint();
    EXPECT_EQ(events.PaintedUnion().bottom, desktop.BoardSize().cy) << "the board is painted to its new bottom";
}

TEST_F(QtDesktopWindow, TheScreenIsTheWindowsAndBusyShowsTheWaitCursorOnce) {
    const ScreenInfo screen = desktop.Screen();
    const QRect area = window().screen()->availableGeometry();
    EXPECT_EQ(screen.width, window().screen()->geometry().width());
    // Built from left plus width because QRect::right() is one less than the exclusive edge a Rect
    // holds.
    EXPECT_EQ(screen.workArea, (Rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}));
    EXPECT_EQ(screen.dpi, 96);
    EXPECT_GT(screen.menuHeight, 0);
    EXPECT_GT(screen.captionHeight, 0);

    // Qt keeps override cursors on a stack. Two calls that each pushed one would leave a wait
    // cursor behind after the single SetBusy(false).
    desktop.SetBusy(true);
    desktop.SetBusy(true);
    // Fatal, because the next line reads the cursor's shape through this pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtDesktopWindow, TheCloseBoxAsksTheProgramAndLeavesTheWindow) {
    Show();
    // close() sends the same close event as the title bar's box. The window has to refuse it and
    // only report it, leaving the program to decide.
    window().close();
    EXPECT_EQ(events.closes, 1);
    EXPECT_TRUE(window().isVisible());
}
