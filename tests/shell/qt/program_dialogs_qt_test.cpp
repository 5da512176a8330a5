// The program's own dialogs on the Qt desktop: the frame their templates'
// styles ask for, a check box a screen reader turns, a score table whose
// columns fit what they hold, and a progress box on the screen while the
// program decodes.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "display/jpeg/jpeg_loader.h"
#include "platform/templates/styles.h"
#include "platform/ui/qt/qt_desktop.h"
#include "records/score_dialogs.h"
#include "records/scores.h"
#include "tests/platform/ui/qt/desktop_recorder.h"
#include "tests/platform/ui/qt/when_modal.h"
#include "tests/shell/qt/progress_box_opener.h"

namespace {

// Runs the dialog with init looking at it before it shows.
void Inspect(QtDesktop& desktop, const char* name, std::function<void(QDialog&)> look) {
    DialogHandler handler;
    handler.init = [&](DialogControls& controls) {
        look(dynamic_cast<QDialog&>(controls));
        controls.End(IDOK);
    };
    ASSERT_EQ(desktop.RunDialog(ProgramDialog(name), handler), IDOK) << name;
}

// A close box only where the system menu is, never a minimise or maximise
// box, and no size of their own to drag or maximise.
TEST(ProgramDialogFrames, OnlyTheBoxesWithASystemMenuHaveACloseBoxAndNoneCanBeMaximised) {
    struct Case {
        const char* name;
        bool closeBox;
    };
    const Case cases[] = {
        {"ABOUT_DLG", false}, {"SCORES_DLG", false}, {"NAME_DLG", false},   {"PROGRESS_DLG", false},
        {"SETUP_DLG", true},  {"SELECT_DLG", true},  {"SOLVER_DLG", false},
    };
    QtDesktop desktop(Program());
    for (const Case& c : cases) {
        Inspect(desktop, c.name, [&](QDialog& shown) {
            const Qt::WindowFlags flags = shown.windowFlags();
            EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.name;  // else Qt adds the usual buttons
            EXPECT_TRUE(flags & Qt::WindowTitleHint) << c.name;
            EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox) << c.name;
            EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << c.name;
            EXPECT_EQ(shown.minimumSize(), shown.maximumSize()) << c.name;
        });
    }
}

// A player's click and a screen reader's toggle action (which clicks nothing)
// each turn the setting over once.
TEST(ProgramSetupDialog, ACheckBoxTurnsOverOnceByClickOrByAScreenReadersToggle) {
    constexpr int32_t kFullScreen = 119;
    QtDesktop desktop(Program());
    DialogHandler handler;
    handler.command = [](DialogControls& controls, int32_t id) {
        if (id == IDOK) controls.End(IDOK);
    };
    std::vector<bool> seen;  // by the program, then on the screen, after each turn
    WhenModal([&](QWidget& dialog) {
        QCheckBox* box = nullptr;
        for (QCheckBox* b : dialog.findChildren<QCheckBox*>())
            if (b->text() == QString::fromUtf8("Полноэкранный режим")) box = b;
        ASSERT_NE(box, nullptr);
        auto& controls = dynamic_cast<DialogControls&>(dialog);
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"clicked", [box] { QTest::mouseClick(box, Qt::LeftButton); }},
            {"toggled by a screen reader",
             [box] {
                 QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
                 ASSERT_TRUE(accessible && accessible->actionInterface());
                 accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
             }},
        };
        for (const auto& [way, turn] : ways) {
            SCOPED_TRACE(way);
            for (const bool after : {true, false}) {
                turn();
                EXPECT_EQ(controls.Checked(kFullScreen), after);
                EXPECT_EQ(box->isChecked(), after);
                seen.push_back(after);
            }
        }
        controls.End(IDOK);
    });
    EXPECT_EQ(desktop.RunDialog(ProgramDialog("SETUP_DLG"), handler), IDOK);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(ProgramScoreTable, ColumnsFitTheirHeadersAndCellsAndDatesAreRussian) {
    ScoreTable table;
    ClearScores(table);
    tzScore& best = table[0];
    best = tzScore{0, 4, 27, 2026, 12, 18, 65535, {}};
    SetScoreName(best, "Анонимно");
    table[1] = tzScore{12, 59, 59, 2027, 1, 8, 7, {}};
    SetScoreName(table[1], "Тестер");

    QtDesktop desktop(Program());
    bool looked = false;
    WhenModal([&](QWidget& dialog) {
        QTreeWidget* list = dialog.findChild<QTreeWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->columnCount(), 4);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(2).toStdString(), "18.12.2026");
        EXPECT_EQ(list->topLevelItem(1)->text(2).toStdString(), "08.01.2027");

        const QAbstractItemView& view = *list;  // where the cells' widths are public
        int total = 0;
        for (int c = 0; c < 4; ++c) {
            const std::string header = list->headerItem()->text(c).toStdString();
            EXPECT_GE(list->columnWidth(c), list->header()->sectionSizeHint(c)) << header;
            EXPECT_GE(list->columnWidth(c), view.sizeHintForColumn(c)) << header;
            total += list->columnWidth(c);
        }
        // And all four within the list: nothing to scroll sideways for.
        EXPECT_LE(total, list->viewport()->width());
        looked = true;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault()) button->click();
    });
    ShowScores(desktop, Program(), table);
    EXPECT_TRUE(looked);
}

// What the screen shows of a window, from its own pixels.
QImage Shown(const QWidget& window) { return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(); }

int Colours(const QImage& image, const QRect& area) {
    std::set<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

QDialog* ShownProgressBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w);
            dialog && dialog->isVisible() && dialog->findChild<QProgressBar*>())
            return dialog;
    return nullptr;
}

// The decoder reports rows without the program looking at events in
// between: what the box shows must still follow them, row by row.
TEST(ProgramProgressBox, IsPaintedAndMovesBetweenRowsWithNoEventsHandled) {
    QtDesktop desktop(Program());
    JpegLoader loader;
    const std::shared_ptr<void> box = OpenProgressBox(desktop, Program(), loader);
    const QDialog* shown = ShownProgressBox();
    ASSERT_NE(shown, nullptr);
    const QProgressBar* bar = shown->findChild<QProgressBar*>();
    const QLabel* text = shown->findChild<QLabel*>();
    ASSERT_TRUE(bar && text);
    // The caption in a bold face of the application's font fits beside a
    // window manager's icon, three buttons and the gaps between them.
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    EXPECT_GE(shown->width(), QFontMetrics(captionFont).horizontalAdvance(shown->windowTitle()) +
                                  5 * shown->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // The controls centred in the wider box, as near as the template centres them.
    EXPECT_NEAR(bar->geometry().center().x(), shown->width() / 2, 3);

    const QRect barArea = bar->geometry().adjusted(3, 3, -3, -3);  // inside its border
    const QPoint early(barArea.left() + barArea.width() / 4, barArea.center().y());
    const QPoint late(barArea.left() + barArea.width() * 3 / 4, barArea.center().y());

    constexpr uint32_t ROWS = 200;
    loader.progress(PROGRESS_RANGE, ROWS << 16);
    for (uint32_t row = 0; row < ROWS / 2; ++row) loader.progress(PROGRESS_ROW, 0);
    const QImage half = Shown(*shown);
    ASSERT_FALSE(half.isNull());
    EXPECT_EQ(text->text().toStdString(), "Completed   50%");
    EXPECT_GT(Colours(half, text->geometry()), 1) << "the text is not drawn";
    EXPECT_NE(half.pixel(early), half.pixel(late)) << "the bar is not drawn half full";

    for (uint32_t row = ROWS / 2; row < ROWS; ++row) loader.progress(PROGRESS_ROW, 0);
    const QImage full = Shown(*shown);
    EXPECT_EQ(full.pixel(late), half.pixel(early)) << "the bar has not moved on";
    EXPECT_NE(full.copy(text->geometry()), half.copy(text->geometry())) << "the text has not moved on";
}

}  // namespace
