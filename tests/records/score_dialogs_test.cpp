// The score-table and name dialogs on the headless backend, opened modeless
// so the test can read their controls.
#include "records/score_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "resources/embedded.h"

namespace {

// Members hold the whole setup, so a test starts with its own backend and table. The dialog works
// on this same table: a test fills it before opening the box and looks at it again after pressing
// buttons.
class ScoreDialogs : public ::testing::Test {
protected:
    // A default entry has zero time and does not count as empty, so an uncleared table would show
    // up as filled rows.
    void SetUp() override { ClearScores(table); }

    // Handles queued messages until none is left. Tests call it after sending input and before
    // they look at the result.
    void Pump() {
        for (Msg msg; ui.PeekMessage(msg);) ui.DispatchMessage(msg);
    }
    Window* OpenScores() { return ui.CreateDialog("SCORES_DLG", nullptr, ScoresDialogProcedure(ui, nullptr, table)); }
    const Control& List(Window* box) { return *FindControl(*box->dialog(), IDC_SCORES_LIST); }
    // Row i gets i + 1 minutes and 5 seconds and game number 7 + i, so Fill(3) gives 00:01:05,
    // 00:02:05 and 00:03:05 for games 7, 8 and 9. The count must not pass the table's size.
    void Fill(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            tzScore& e = table[i];
            e.hours = 0;
            e.minutes = int32_t(i + 1);
            e.seconds = 5;
            e.year = 2026;
            e.month = 12;
            e.day = 18;
            e.gameNumber = uint16_t(7 + i);
            SetScoreName(e, "Игрок " + std::to_string(i + 1));
        }
    }

    // Members are built in this order, and ui needs backend and program, so it has to come after
    // both.
    HeadlessBackend backend;
    ProgramModule program{EmbeddedResources()};
    Ui ui{backend, program};
    ScoreTable table;
};

}  // namespace

TEST_F(ScoreDialogs, AnEmptyTableShowsTheFourColumnsAndNoRows) {
    Window* box = OpenScores();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Таблица рекордов");
    const Control& list = List(box);
    ASSERT_EQ(list.columns.size(), 4u);
    const char* headers[] = {"Время", "Номер игры", "Дата", "Имя"};
    const int32_t formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT};
    // Expected widths come from measuring sample texts in the list itself, so no pixel numbers of
    // a particular font are fixed here.
    const auto width = [&](const char* sample) { return ui.MeasureControlText(box, IDC_SCORES_LIST, sample).cx; };
    const int32_t widths[] = {width("000:00:000") + 20, width("0000000"), width("00/00/0000")};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.columns[i].text, headers[i]);
        EXPECT_EQ(list.columns[i].format, formats[i]);
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list.columns[i].width, widths[i]);
    // The name column takes what the first three leave of the client width.
    EXPECT_EQ(list.columns[3].width, ui.ControlClientWidth(box, IDC_SCORES_LIST) - widths[0] - widths[1] - widths[2]);
    EXPECT_TRUE(list.rows.empty());
    ASSERT_EQ(list.smallImages.images.size(), 4u);
    EXPECT_EQ(list.smallImages.transparent, 0xFF00FFu);
}

TEST_F(ScoreDialogs, RowsShowTimeMedalNumberDateAndName) {
    Fill(5);
    // This makes the second entry slower than those after it. Its row still comes second, so rows
    // follow the table's order and are not sorted again.
    table[1].hours = 12;
    Window* box = OpenScores();
    ASSERT_NE(box, nullptr);
    const Control& list = List(box);
    ASSERT_EQ(list.rows.size(), 5u);
    // The first three places have their own images, and image 3 serves from the fourth row on.
    const int32_t medals[] = {0, 1, 2, 3, 3};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.rows[i].image, medals[i]) << i;
    ASSERT_EQ(list.rows[0].texts.size(), 4u);
    EXPECT_EQ(list.rows[0].texts[0], "00:01:05");
    EXPECT_EQ(list.rows[1].texts[0], "12:02:05");
    EXPECT_EQ(list.rows[0].texts[1], "7 ");
    EXPECT_EQ(list.rows[0].texts[2], ui.FormatShortDate({2026, 12, 18}));
    EXPECT_EQ(list.rows[4].texts[3], "Игрок 5");
}

TEST_F(ScoreDialogs, ClearAsksFirstAndEscapeDoesNothing) {
    Fill(3);
    const ScoreTable filled = table;
    Window* box = OpenScores();
    ASSERT_NE(box, nullptr);

    ui.OnUserKey(box, WM_KEYDOWN, VK_ESCAPE, 0, {});
    Pump();
    EXPECT_FALSE(box->dialog()->ended);

    // The answer is set before the button is pressed, because the question comes up while the
    // messages are being handled.
    backend.AnswerMessageBox(IDCANCEL);
    ui.OnUserDialogButton(box, IDC_SCORES_CLEAR);
    Pump();
    EXPECT_FALSE(box->dialog()->ended);
    EXPECT_EQ(table, filled);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Очистить таблицу рекордов?");
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "");
    EXPECT_EQ(backend.MessageBoxes()[0].request.flags, MB_OKCANCEL | MB_ICONQUESTION);

    backend.AnswerMessageBox(IDOK);
    ui.OnUserDialogButton(box, IDC_SCORES_CLEAR);
    Pump();
    EXPECT_TRUE(box->dialog()->ended);
    for (const tzScore& entry : table) EXPECT_TRUE(IsEmptyScore(entry));
    // A second box is opened on the same table to show that the clearing outlives the first one.
    EXPECT_TRUE(List(OpenScores()).rows.empty());
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(ScoreDialogs, TheNameComesBackWithItsFirst49CharactersOnlyThroughOk) {
    std::string name = "before";
    Window* box = ui.CreateDialog("NAME_DLG", nullptr, NameDialogProcedure(ui, name));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Вы победили!");
    EXPECT_EQ(ui.GetDlgItemText(box, IDC_PLAYER_NAME), "");
    std::string sixty;
    // One-byte and two-byte characters alternate, so a cut after 49 bytes would differ from a cut
    // after 49 characters, which is 73 bytes.
    for (int i = 0; i < 60; ++i) sixty += i % 2 ? "ж" : "z";
    ui.OnUserTypeText(box, IDC_PLAYER_NAME, sixty);
    ui.OnUserKey(box, WM_KEYDOWN, VK_ESCAPE, 0, {});
    Pump();
    EXPECT_FALSE(box->dialog()->ended);
    EXPECT_EQ(name, "before");
    ui.OnUserDialogButton(box, IDOK);
    Pump();
    EXPECT_TRUE(box->dialog()->ended);
    EXPECT_EQ(name, sixty.substr(0, 25 + 24 * 2));  // 25 "z" and 24 "ж" of two bytes each
}

TEST_F(ScoreDialogs, AskPlayerNameRunsTheModalBox) {
    // Escape is scripted first: typing and OK can follow only if it left the box open.
    backend.AnswerDialog(
        {ScriptStep::PressEscape(), ScriptStep::TypeText(IDC_PLAYER_NAME, "Маша"), ScriptStep::PressButton(IDOK)});
    EXPECT_EQ(AskPlayerName(ui, nullptr), "Маша");
    EXPECT_TRUE(backend.Failures().empty());
}
