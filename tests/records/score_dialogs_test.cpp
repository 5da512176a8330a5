// The score-table and name dialogs on the headless desktop: what they show
// and what the player's buttons do.
#include "records/score_dialogs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dib/dib.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"
#include "tests/headless/headless_desktop.h"
#include "tests/records/score_tables.h"

namespace {

using Step = HeadlessDesktop::Step;

// Answers for dialogs and message boxes are queued on the desktop before the call that opens them.
// The dialog then runs its steps inside that call, and the checks read the desktop's records
// afterwards.
class ScoreDialogs : public ::testing::Test {
protected:
    // A new tzScore holds 0:00:00 and does not count as empty, so the table has to be cleared
    // before a test can treat it as having no results.
    void SetUp() override { ClearScores(table); }
    // Failures the desktop noted during a dialog become test failures only here. A leftover answer
    // means that a dialog or box the test expected did not open.
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
        EXPECT_EQ(desktop.AnswersLeft(), 0u);
    }

    // The table as the player sees it, closed with Ok.
    const HeadlessDialog& ShowAndClose() {
        desktop.AnswerDialog({Step::Press(IDOK)});
        ShowScores(desktop, program, table);
        return *desktop.Seen().dialogs.back().dialog;
    }
    // An empty control when the list is missing, so the checks fail rather than crash.
    static const HeadlessControl& List(const HeadlessDialog& box) {
        // Static, because the function returns a reference to it. EXPECT is used since ASSERT
        // needs a function that returns void.
        static const HeadlessControl none;
        const HeadlessControl* list = box.Find(IDC_SCORES_LIST);
        EXPECT_NE(list, nullptr);
        return list ? *list : none;
    }
    // Entry i gets i+1 minutes, 5 seconds and game 7+i, so Fill(3) gives 0:01:05, 0:02:05 and
    // 0:03:05 as games 7, 8 and 9. Entries from count on stay empty.
    void Fill(size_t count) {
        for (size_t i = 0; i < count; ++i)
            table[i] = Result(0, int32_t(i + 1), 5, uint16_t(7 + i), "Игрок " + std::to_string(i + 1));
    }

    HeadlessDesktop desktop;
    ProgramModule program{EmbeddedResources()};
    ScoreTable table;
};

}  // namespace

TEST_F(ScoreDialogs, AnEmptyTableShowsTheFourColumnsTheMedalsAndNoRows) {
    const HeadlessDialog& box = ShowAndClose();
    EXPECT_EQ(box.caption, "Таблица рекордов");
    const HeadlessControl& list = List(box);
    ASSERT_EQ(list.columns.size(), 4u);
    const char* titles[] = {"Время", "Номер игры", "Дата", "Имя"};
    const bool right[] = {false, true, false, false};
    // Three widths for four columns: these come from sample texts, the first with 20 added, while
    // the fourth depends on the list's client width and is checked apart.
    const int32_t widths[] = {HeadlessTextWidth("000:00:000") + 20, HeadlessTextWidth("0000000"),
                              HeadlessTextWidth("00/00/0000")};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.columns[i].title, titles[i]) << i;
        EXPECT_EQ(list.columns[i].alignRight, right[i]) << i;
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list.columns[i].width, widths[i]) << i;
    // The name takes what the others leave of the list.
    EXPECT_EQ(list.columns[3].width, box.ListClientWidth(IDC_SCORES_LIST) - widths[0] - widths[1] - widths[2]);
    EXPECT_TRUE(list.rows.empty());

    // Four medals cut side by side from their strip, magenta see-through.
    const auto bytes = program.FindResource(RT_BITMAP, IDB_MEDALS);
    ASSERT_TRUE(bytes);
    const std::optional<Picture> strip = DecodeDib(*bytes);
    ASSERT_TRUE(strip);
    ASSERT_EQ(list.images.size(), 4u);
    EXPECT_EQ(list.transparent, 0xFF00FFu);
    // Medal 2 at x = 5 is compared with strip column 16 * 2 + 5 = 37. The size checks come first
    // so that no pixel outside the image is read.
    for (size_t medal = 0; medal < 4; ++medal) {
        const Picture& image = list.images[medal];
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, strip->height);
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < 16; ++x)
                ASSERT_EQ(image.at(x, y), strip->at(int32_t(16 * medal) + x, y)) << medal << " " << x << "," << y;
    }
}

TEST_F(ScoreDialogs, RowsShowTimeMedalNumberDateAndName) {
    // Five rows are needed to see the last medal repeat: rows 3 and 4 both show image 3.
    Fill(5);
    // This makes row 1 slower than the rows below it, yet it stays second: the dialog shows the
    // table's order and does not sort.
    table[1].hours = 12;
    const HeadlessControl& list = List(ShowAndClose());
    ASSERT_EQ(list.rows.size(), 5u);
    const int32_t medals[] = {0, 1, 2, 3, 3};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.rows[i].image, medals[i]) << i;
    EXPECT_EQ(list.rows[0].cells, (std::vector<std::string>{"00:01:05", "7 ", "29.02.2024", "Игрок 1"}));
    EXPECT_EQ(list.rows[1].cells[0], "12:02:05");
    EXPECT_EQ(list.rows[4].cells, (std::vector<std::string>{"00:05:05", "11 ", "29.02.2024", "Игрок 5"}));
}

TEST_F(ScoreDialogs, ClearAsksFirstAndEscapeDoesNothing) {
    Fill(3);
    const ScoreTable filled = table;
    // The steps run in order. Escape must leave the dialog open for the presses after it, and the
    // Call step looks at the table between the refused and the accepted clearing.
    desktop.AnswerDialog({Step::Escape(), Step::Press(IDC_SCORES_CLEAR),
                          Step::Call([&] { EXPECT_EQ(table, filled) << "cleared though the player said no"; }),
                          Step::Press(IDC_SCORES_CLEAR)});
    // The boxes take their answers in the order queued: the first clearing is refused, the second
    // confirmed.
    desktop.AnswerMessageBox(IDCANCEL);
    desktop.AnswerMessageBox(IDOK);
    ShowScores(desktop, program, table);

    // No step presses Ok, so the confirmed clearing is what ends the dialog with IDOK.
    EXPECT_EQ(desktop.Seen().dialogs.back().dialog->ended, IDOK);
    for (const tzScore& entry : table) EXPECT_TRUE(IsEmptyScore(entry));
    ASSERT_EQ(desktop.Seen().boxes.size(), 2u);
    for (const HeadlessDesktop::Records::Box& box : desktop.Seen().boxes) {
        EXPECT_EQ(box.text, "Очистить таблицу рекордов?");
        EXPECT_EQ(box.caption, "");
        EXPECT_EQ(box.flags, MB_OKCANCEL | MB_ICONQUESTION);
    }
    EXPECT_TRUE(List(ShowAndClose()).rows.empty());
}

TEST_F(ScoreDialogs, TheNameComesBackWithItsFirst49CharactersOnlyThroughOk) {
    // Counts pattern elements, not bytes: {"z", "ж"} with count 3 gives "zжz".
    const auto repeated = [](std::initializer_list<const char*> pattern, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += pattern.begin()[i % pattern.size()];
        return text;
    };
    // The limit is 49 characters whatever their size in UTF-8: 49 of "ж" are 98 bytes and are kept
    // whole, while 50 four-byte characters lose one.
    const struct {
        const char* name;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"nothing", "", ""},
        {"a short name", "Маша", "Маша"},
        {"exactly 49", repeated({"ж"}, 49), repeated({"ж"}, 49)},
        {"one- and two-byte characters", repeated({"z", "ж"}, 60), repeated({"z", "ж"}, 49)},
        {"four-byte characters", repeated({"\xF0\x9F\x80\x84"}, 50), repeated({"\xF0\x9F\x80\x84"}, 49)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessDialog* shown = nullptr;
        // The Call step runs while the dialog is open, so it sees the field before anything is
        // typed. Escape after the typing must neither close the dialog nor lose the text.
        desktop.AnswerDialog({Step::Call([&] {
                                  shown = desktop.Seen().dialogs.back().dialog.get();
                                  EXPECT_EQ(shown->Text(IDC_PLAYER_NAME), "");
                              }),
                              Step::Type(IDC_PLAYER_NAME, c.typed), Step::Escape(), Step::Press(IDOK)});
        EXPECT_EQ(AskPlayerName(desktop, program, ""), c.kept);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->caption, "Вы победили!");
        EXPECT_EQ(shown->ended, IDOK);
    }
}

// The last winner's name is in the field, selected: Enter keeps it, typing
// replaces it rather than adding to it.
TEST_F(ScoreDialogs, TheLastNameStartsSelectedSoEnterKeepsItAndTypingReplacesIt) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string kept;
    } cases[] = {
        {"Enter", {Step::Press(IDOK)}, "Маша"},
        {"typed over", {Step::Type(IDC_PLAYER_NAME, "Петя"), Step::Press(IDOK)}, "Петя"},
        {"typed twice",
         {Step::Type(IDC_PLAYER_NAME, "Пе"), Step::Type(IDC_PLAYER_NAME, "тя"), Step::Press(IDOK)},
         "Петя"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string opened;
        // Reads the field before the case's own steps change it; the comparison waits until the
        // dialog has closed.
        std::vector<Step> steps{
            Step::Call([&] { opened = desktop.Seen().dialogs.back().dialog->Text(IDC_PLAYER_NAME); })};
        // In the last case "Пе" replaces the selected "Маша", and "тя" is then added behind it
        // because nothing is selected any more.
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        desktop.AnswerDialog(steps);
        EXPECT_EQ(AskPlayerName(desktop, program, "Маша"), c.kept);
        EXPECT_EQ(opened, "Маша");
    }
}
