// The program's own dialogs on the Qt backend: the frame their templates'
// styles ask for, and a score table whose columns fit what they hold.
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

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

}  // namespace
