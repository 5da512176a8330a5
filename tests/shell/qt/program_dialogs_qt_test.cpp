// The program's own dialogs on the Qt backend: the frame their templates'
// styles ask for, a score table whose columns fit what they hold, and a
// progress box on the screen while the program decodes.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "display/jpeg/progress_box.h"
#include "platform/module/program_module.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/ui.h"
#include "records/score_dialogs.h"
#include "records/scores.h"
#include "resources/embedded.h"

namespace {

// A close box only where the system menu is, never a minimise or maximise
// box, and no size of their own to drag or maximise.
TEST(ProgramDialogFrames, OnlyTheBoxesWithASystemMenuHaveACloseBoxAndNoneCanBeMaximised) {
    struct Case {
        const char* name;
        bool closeBox;
    };
    const Case cases[] = {
        {"ABOUT_DLG", false},    {"SCORES_DLG", false}, {"NAME_DLG", false},
        {"PROGRESS_DLG", false}, {"SETUP_DLG", true},   {"SELECT_DLG", true},
    };
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    for (const Case& c : cases) {
        Window* dialog = ui.CreateDialog(ResourceKey(c.name), nullptr, [](Window*, uint32_t message, WPARAM, LPARAM) {
            return intptr_t(message == WM_INITDIALOG);
        });
        ASSERT_NE(dialog, nullptr) << c.name;
        const QWidget* shown = backend.WidgetFor(dialog);
        ASSERT_NE(shown, nullptr) << c.name;
        const Qt::WindowFlags flags = shown->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.name;  // else Qt adds the usual buttons
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << c.name;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox) << c.name;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << c.name;
        EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << c.name;
        ui.DestroyWindow(dialog);
    }
}

// A player's click and a screen reader's toggle action (which clicks nothing)
// each turn the setting over once.
TEST(ProgramSetupDialog, ACheckBoxTurnsOverOnceByClickOrByAScreenReadersToggle) {
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    Window* dialog = ui.CreateDialog(ResourceKey("SETUP_DLG"), nullptr, [](Window*, uint32_t message, WPARAM, LPARAM) {
        return intptr_t(message == WM_INITDIALOG);
    });
    ASSERT_NE(dialog, nullptr);
    constexpr int32_t kFullScreen = 119;
    QCheckBox* box = nullptr;
    for (QCheckBox* b : backend.WidgetFor(dialog)->findChildren<QCheckBox*>())
        if (b->text() == QString::fromUtf8("Полноэкранный режим")) box = b;
    ASSERT_NE(box, nullptr);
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
        for (const uint32_t after : {BST_CHECKED, BST_UNCHECKED}) {
            turn();
            EXPECT_EQ(ui.IsDlgButtonChecked(dialog, kFullScreen), after);
            EXPECT_EQ(box->isChecked(), after == BST_CHECKED);
        }
    }
    ui.DestroyWindow(dialog);
}

TEST(ProgramScoreTable, ColumnsFitTheirHeadersAndCellsAndDatesAreRussian) {
    ScoreTable table;
    ClearScores(table);
    tzScore& best = table[0];
    best = tzScore{0, 4, 27, 2026, 12, 18, 65535, {}};
    SetScoreName(best, "Анонимно");
    table[1] = tzScore{12, 59, 59, 2027, 1, 8, 7, {}};
    SetScoreName(table[1], "Тестер");

    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    Window* dialog = ui.CreateDialog(ResourceKey("SCORES_DLG"), nullptr, ScoresDialogProcedure(ui, nullptr, table));
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* list = nullptr;
    for (QWidget* w : backend.ControlWidgets(dialog))
        if (auto* l = qobject_cast<QTreeWidget*>(w)) list = l;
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
    ui.DestroyWindow(dialog);
}

// What the screen shows of a window, from its own pixels.
QImage Shown(const QWidget& window) { return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(); }

int Colours(const QImage& image, const QRect& area) {
    std::set<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

// The decoder reports rows without the program looking at events in
// between: what the box shows must still follow them, row by row.
TEST(ProgramProgressBox, IsPaintedAndMovesBetweenRowsWithNoEventsHandled) {
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    JpegLoader loader;
    ProgressBox box;
    ShowProgressBox(ui, nullptr, loader, box);
    ASSERT_NE(box.window, nullptr);
    const QWidget* shown = backend.WidgetFor(box.window);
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
    ProgressProc(ui, box, PROGRESS_RANGE, ROWS << 16);
    for (uint32_t row = 0; row < ROWS / 2; ++row) ProgressProc(ui, box, PROGRESS_ROW, 0);
    const QImage half = Shown(*shown);
    ASSERT_FALSE(half.isNull());
    EXPECT_EQ(text->text().toStdString(), "Completed   50%");
    EXPECT_GT(Colours(half, text->geometry()), 1) << "the text is not drawn";
    EXPECT_NE(half.pixel(early), half.pixel(late)) << "the bar is not drawn half full";

    for (uint32_t row = ROWS / 2; row < ROWS; ++row) ProgressProc(ui, box, PROGRESS_ROW, 0);
    const QImage full = Shown(*shown);
    EXPECT_EQ(full.pixel(late), half.pixel(early)) << "the bar has not moved on";
    EXPECT_NE(full.copy(text->geometry()), half.copy(text->geometry())) << "the text has not moved on";
    CloseProgressBox(ui, loader, box);
}

}  // namespace
