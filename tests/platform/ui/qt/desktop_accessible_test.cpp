// The Qt desktop to a screen reader: the board as a list of its parts, the
// toolbar's buttons by their tooltips, the status bar by its texts, a
// dialog's fields by the text before them. (The events a reader hears need
// an accessibility bridge, which the offscreen platform has none of; the
// screen-reader test on AT-SPI hears them.)
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_status_bar.h"
#include "platform/ui/qt/main_toolbar.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"

namespace {

// Reads the desktop's widgets through Qt's accessibility interfaces, as a screen reader would, and
// compares names, roles, states and places. The fixture opens the main window and waits until it
// is exposed before a test body runs. The board tests hand a set of parts to SetBoardAccessible
// and query the board's interface afterwards; the others look at the toolbar, the status bar and a
// dialog that is open only while its init handler runs.
class QtDesktopAccessible : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
        desktop.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
    }
    QAccessibleInterface* Board() { return QAccessible::queryAccessibleInterface(&desktop.mainWindow()->board()); }

    // Declared before the desktop, so it is destroyed after it: the desktop reports to this
    // recorder from CreateMainWindow on.
    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

// The two rectangles overlap from x 40 to 50, which gives the hit test a point that lies in both.
// The focus is given as a part's id, 7 or 9, not as its index; -1 matches neither.
AccessibleParts TwoTiles(int64_t focus, bool firstSelected) {
    AccessibleParts parts;
    parts.parts = {{7, "Бамбук 3", "свободна, слой 1", Rect{10, 20, 50, 80}, firstSelected},
                   {9, "Весна", "закрыта, слой 2", Rect{40, 20, 80, 80}, false}};
    parts.focus = focus;
    return parts;
}

}  // namespace

TEST_F(QtDesktopAccessible, TheBoardIsAListOfItsPartsWithTheirNamesStatesAndPlaces) {
    desktop.SetBoardAccessible(TwoTiles(9, false));
    QAccessibleInterface* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::List);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Доска"));
    ASSERT_EQ(board->childCount(), 2);
    QAccessibleInterface* spring = board->child(1);
    EXPECT_EQ(spring->role(), QAccessible::ListItem);
    EXPECT_EQ(spring->text(QAccessible::Name), QStringLiteral("Весна"));
    EXPECT_EQ(spring->text(QAccessible::Description), QStringLiteral("закрыта, слой 2"));
    EXPECT_TRUE(spring->state().focused);
    EXPECT_EQ(board->focusChild(), spring);
    // The part's right and bottom are edges: 40 to 80 and 20 to 80 become a size of 40 by 60,
    // placed from the board's corner on the screen.
    EXPECT_EQ(spring->rect(), QRect(desktop.mainWindow()->board().mapToGlobal(QPoint(40, 20)), QSize(40, 60)));
    // The later part lies on top where both are.
    EXPECT_EQ(board->childAt(spring->rect().left() + 2, spring->rect().top() + 2), spring);
}

// A reader may hold on to an interface between updates, so the pointers are compared and the new
// state is read through the old one.
TEST_F(QtDesktopAccessible, EachPartKeepsItsInterfaceWhileItIsThereAndReadsItsNewState) {
    desktop.SetBoardAccessible(TwoTiles(7, false));
    QAccessibleInterface* bamboo = Board()->child(0);
    QAccessibleInterface* spring = Board()->child(1);
    desktop.SetBoardAccessible(TwoTiles(7, true));
    EXPECT_EQ(Board()->child(0), bamboo);
    EXPECT_TRUE(bamboo->state().selected);
    EXPECT_TRUE(bamboo->state().focused);

    // With part 7 gone, part 9 moves from index 1 to index 0 and must still answer with the
    // interface it had: identity goes by id, not by position.
    AccessibleParts one = TwoTiles(-1, false);
    one.parts.erase(one.parts.begin());
    desktop.SetBoardAccessible(one);
    ASSERT_EQ(Board()->childCount(), 1);
    EXPECT_EQ(Board()->child(0), spring);
    // The focus may be nowhere or on something that is no part, so a null answer passes as well.
    const QAccessibleInterface* focus = Board()->focusChild();
    EXPECT_TRUE(!focus || focus->role() != QAccessible::ListItem) << "no part has the focus";
}

TEST_F(QtDesktopAccessible, ToolbarButtonsAreNamedByTheirTooltipsAndTheStatusBarByItsTexts) {
    MainToolbar& toolbar = desktop.mainWindow()->toolbar();
    toolbar.accessibilityActiveChanged(true);  // as Qt tells it when a reader comes
    QWidget* newGame = toolbar.widgetForAction(toolbar.ButtonAction(100));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(newGame)->text(QAccessible::Name), QStringLiteral("tip 100"));

    desktop.SetStatusText(0, "Осталось фишек:  144");
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&desktop.mainWindow()->status());
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("Строка состояния"));
    EXPECT_EQ(status->text(QAccessible::Description), QStringLiteral("Осталось фишек:  144"));
}

TEST_F(QtDesktopAccessible, ADialogsFieldIsNamedByTheTextBeforeIt) {
    QString name;
    DialogHandler handler;
    // The field is looked up inside init, while RunDialog has the dialog open. End called from
    // there lets RunDialog return without a key or a click.
    handler.init = [&](DialogControls& controls) {
        const auto& dialog = dynamic_cast<const QDialog&>(controls);
        name = QAccessible::queryAccessibleInterface(dialog.findChild<QLineEdit*>())->text(QAccessible::Name);
        controls.End(IDOK);
    };
    desktop.RunDialog(ProgramDialog("SELECT_DLG"), handler);
    EXPECT_EQ(name, QStringLiteral("Введите номер игры"));
}
