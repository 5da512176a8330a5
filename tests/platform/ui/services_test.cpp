// The services a window procedure calls besides windows and messages: the
// common dialogs, a modeless box with a progress bar, a list view, sounds,
// the cursor and the date, through the headless backend.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "platform/ui/ui.h"

namespace {

// 8-bit mono PCM, four samples at 11025 Hz.
const uint8_t kWave[] = {'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                         16,  0,   0,   0,   1,   0,   1,   0,   0x11, 0x2B, 0,   0,   0x11, 0x2B, 0,   0,
                         1,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   128,  200,  56,  128};
// The RIFF header is well formed and its length of 4 covers the form name, so it is only the form,
// AVI instead of WAVE, that rules it out.
const uint8_t kNotAWave[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};

// One sound that plays and one that is found but cannot be played. SND_MISSING is left out on
// purpose, for the case of a name that is not found.
const EmbeddedResource kResources[] = {
    {0, "WAVE", 0, "SND_CLICK", kWave, sizeof kWave},
    {0, "WAVE", 0, "SND_BROKEN", kNotAWave, sizeof kNotAWave},
};

// One box serves both the progress bar and the list view tests. WS_VISIBLE is what makes it show
// as soon as it is created, and the static text 1002 doubles as a control that must refuse
// progress calls.
constexpr const char* kProgressDialog = R"(
DIALOG 10, 10, 120, 40
STYLE WS_POPUP | WS_CAPTION | WS_VISIBLE
CAPTION "Loading"
FONT 8, "Helv"
BEGIN
  LTEXT     1002, "Text", 5, 5, 110, 8
  PROGRESS  1001, "", 5, 20, 110, 10
  LISTVIEW  1003, "", 5, 30, 110, 8
END
)";

class HeadlessBackendServices : public ::testing::Test {
protected:
    // Returns null when the template does not parse, after reporting the parser's line and error,
    // so callers must assert on the result before using it. The box's procedure records each
    // message it gets and answers 1 to WM_INITDIALOG and 0 to the rest.
    Window* OpenProgressBox() {
        const auto parsed = ParseDialogTemplate(kProgressDialog);
        EXPECT_TRUE(parsed.value) << parsed.line << ": " << parsed.error;
        if (!parsed.value) return nullptr;
        return ui.CreateDialogIndirect(*parsed.value, nullptr, [this](Window*, uint32_t message, WPARAM, LPARAM) {
            messages.push_back(message);
            return intptr_t(message == WM_INITDIALOG);
        });
    }

    // Members are built in the order they are declared, so the program and the backend must stand
    // before the Ui made from them.
    ProgramModule program{kResources};
    HeadlessBackend backend;
    Ui ui{backend, program};
    std::vector<uint32_t> messages;
};

}  // namespace

TEST_F(HeadlessBackendServices, FileDialogsGiveThePathWithTheDefaultExtension) {
    // The default extension is given without its dot. It is added to "game", which has none, and
    // not to "old.tzs".
    FileDialogRequest request{"Save file...", "Tanzuri game files (*.tzs)", "*.tzs", "tzs", "", OFN_OVERWRITEPROMPT};
    backend.QueueAnswer({ScriptedAnswer::Kind::SaveFile, {}, IDOK, "/home/player/game", {}});
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, "/home/player/old.tzs", {}});
    // The missing path is what makes this a cancelled dialog; the button is IDOK in all three
    // answers.
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, std::nullopt, {}});

    EXPECT_EQ(ui.GetSaveFileName(nullptr, request), "/home/player/game.tzs");
    EXPECT_EQ(ui.GetOpenFileName(nullptr, request), "/home/player/old.tzs");
    EXPECT_EQ(ui.GetOpenFileName(nullptr, request), std::nullopt);  // cancelled
    ASSERT_EQ(backend.FileDialogs().size(), 3u);
    EXPECT_TRUE(backend.FileDialogs()[0].save);
    EXPECT_EQ(backend.FileDialogs()[0].request.title, "Save file...");
    EXPECT_EQ(backend.FileDialogs()[0].request.filterPattern, "*.tzs");
    EXPECT_TRUE(backend.Failures().empty());

    // The caller gets the same answer as for a cancelled dialog, but the backend also notes a
    // failure, so a test that forgot to script a dialog can be told from one that cancelled it.
    EXPECT_EQ(ui.GetOpenFileName(nullptr, request), std::nullopt);  // nothing scripted
    EXPECT_EQ(backend.Failures().size(), 1u);
}

TEST_F(HeadlessBackendServices, ColorDialogTakesAndGivesTheCustomColours) {
    ColorDialogRequest request;
    request.initialColor = 0x808080;
    request.customColors.fill(0xFFFFFF);
    request.flags = CC_RGBINIT | CC_FULLOPEN;
    ColorDialogResult chosen{0x0000FF, {}};
    chosen.customColors.fill(0xFFFFFF);
    // One slot differs from the request's colours, so the check below proves that the custom
    // colours come from the answer and are not the request's handed back.
    chosen.customColors[3] = 0x123456;
    backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, std::nullopt, chosen});

    const auto result = ui.ChooseColor(nullptr, request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->color, 0x0000FFu);
    EXPECT_EQ(result->customColors[3], 0x123456u);
    ASSERT_EQ(backend.ColorDialogs().size(), 1u);
    EXPECT_EQ(backend.ColorDialogs()[0].initialColor, 0x808080u);
    EXPECT_EQ(backend.ColorDialogs()[0].customColors[15], 0xFFFFFFu);

    backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, std::nullopt, std::nullopt});
    EXPECT_EQ(ui.ChooseColor(nullptr, request), std::nullopt);  // cancelled
}

TEST_F(HeadlessBackendServices, ModelessBoxWithAProgressBarStaysUntilDestroyed) {
    Window* box = OpenProgressBox();
    ASSERT_NE(box, nullptr);
    // Creating the box has sent its procedure this one message and no other.
    EXPECT_EQ(messages, (std::vector<uint32_t>{WM_INITDIALOG}));
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FALSE(box->dialog()->modal);

    ASSERT_TRUE(ui.SetProgressRange(box, 1001, 0, 3));
    ASSERT_TRUE(ui.SetProgressStep(box, 1001, 1));
    ASSERT_TRUE(ui.SetProgressPos(box, 1001, 0));
    // Looks the control up afresh on each call, so it reads the current state and not a copy taken
    // earlier.
    const auto position = [&] { return FindControl(*box->dialog(), 1001)->progress.position; };
    // From 0 in steps of 1, three steps reach 3, the top of the range, which is itself a valid
    // position.
    ui.StepProgress(box, 1001);
    ui.StepProgress(box, 1001);
    ui.StepProgress(box, 1001);
    EXPECT_EQ(position(), 3);
    ui.StepProgress(box, 1001);  // past the top: back to the bottom
    EXPECT_EQ(position(), 0);
    // Setting a position and stepping treat the top differently: 99 stops at 3, where one step too
    // many wrapped round to 0.
    EXPECT_TRUE(ui.SetProgressPos(box, 1001, 99));  // clamped to the range
    EXPECT_EQ(position(), 3);
    EXPECT_FALSE(ui.SetProgressRange(box, 1002, 0, 3));  // a static text is no progress bar

    EXPECT_TRUE(ui.SetDlgItemText(box, 1002, "Completed   50%"));
    EXPECT_EQ(ui.GetDlgItemText(box, 1002), "Completed   50%");

    EXPECT_TRUE(ui.DestroyWindow(box));
    // The pointer is used after its window is gone: both calls must answer false for it.
    EXPECT_FALSE(ui.IsWindow(box));
    EXPECT_FALSE(ui.SetDlgItemText(box, 1002, "gone"));
}

TEST_F(HeadlessBackendServices, ListViewColumnsRowsAndSubitems) {
    Window* box = OpenProgressBox();
    ASSERT_NE(box, nullptr);
    // An insertion returns the index the column or row really got, which callers need when they
    // ask for a place past the end: column 9 becomes 2, and row 5 becomes 1.
    EXPECT_EQ(ui.ListInsertColumn(box, 1003, 0, "Время", 60, LVCFMT_LEFT), 0);
    EXPECT_EQ(ui.ListInsertColumn(box, 1003, 1, "Номер игры", 42, LVCFMT_RIGHT), 1);
    EXPECT_EQ(ui.ListInsertColumn(box, 1003, 9, "Имя", 80, LVCFMT_LEFT), 2);  // past the end: appended
    EXPECT_EQ(ui.ListInsertItem(box, 1003, 0, "00:01:02", 0), 0);
    EXPECT_EQ(ui.ListInsertItem(box, 1003, 5, "00:03:04", 3), 1);
    EXPECT_TRUE(ui.ListSetItemText(box, 1003, 1, 1, "7 "));
    EXPECT_TRUE(ui.ListSetItemText(box, 1003, 1, 2, "Анонимно"));
    // With two rows and three columns the last valid indices are 1 and 2, so row 2 and column 3
    // are each the first one out of range.
    EXPECT_FALSE(ui.ListSetItemText(box, 1003, 2, 0, "no such row"));
    EXPECT_FALSE(ui.ListSetItemText(box, 1003, 0, 3, "no such column"));

    const Control& list = *FindControl(*box->dialog(), 1003);
    ASSERT_EQ(list.columns.size(), 3u);
    EXPECT_EQ(list.columns[1].format, LVCFMT_RIGHT);
    ASSERT_EQ(list.rows.size(), 2u);
    // The first text comes from inserting the row and the others from setting its subitems; the
    // trailing space of "7 " is kept.
    EXPECT_EQ(list.rows[1].texts, (std::vector<std::string>{"00:03:04", "7 ", "Анонимно"}));
    EXPECT_EQ(list.rows[1].image, 3);
    // The width open to columns is 4 less than the control's own.
    EXPECT_EQ(ui.ControlClientWidth(box, 1003), list.rect.right - list.rect.left - 4);

    EXPECT_TRUE(ui.ListDeleteAllItems(box, 1003));
    EXPECT_TRUE(FindControl(*box->dialog(), 1003)->rows.empty());
    // Emptying the list removes the rows alone, so it can be filled again without setting up its
    // columns.
    EXPECT_EQ(FindControl(*box->dialog(), 1003)->columns.size(), 3u);
}

TEST_F(HeadlessBackendServices, SoundsPurgeThePlayingOneAndStaySilentWhenBroken) {
    EXPECT_TRUE(ui.PlaySoundResource("snd_click"));  // resource names ignore case
    ASSERT_EQ(backend.SoundsPlayed().size(), 1u);
    EXPECT_EQ(backend.SoundStops(), 1);
    // The header stores the rate low byte first: 0x11, 0x2B is 0x2B11, or 11025. At 8 bits and one
    // channel, the four data bytes are four samples.
    EXPECT_EQ(backend.SoundsPlayed()[0].samplesPerSecond, 11025u);
    EXPECT_EQ(backend.SoundsPlayed()[0].bitsPerSample, 8);
    EXPECT_EQ(backend.SoundsPlayed()[0].samples.size(), 4u);

    EXPECT_FALSE(ui.PlaySoundResource("SND_BROKEN"));
    // A resource of the wrong form and a name that is not there fail alike: false is returned and
    // nothing reaches the list of sounds played.
    EXPECT_FALSE(ui.PlaySoundResource("SND_MISSING"));
    EXPECT_EQ(backend.SoundsPlayed().size(), 1u);
    EXPECT_EQ(backend.SoundStops(), 3);  // each start stops the sound before it, played or not
}

TEST_F(HeadlessBackendServices, CursorAndDate) {
    // SetCursor returns the cursor it replaces, which lets a caller put it back afterwards; the
    // first one is the arrow.
    EXPECT_EQ(ui.SetCursor(IDC_WAIT), IDC_ARROW);
    EXPECT_EQ(ui.SetCursor(IDC_ARROW), IDC_WAIT);
    EXPECT_EQ(backend.CursorsShown(), (std::vector<int32_t>{IDC_WAIT, IDC_ARROW}));

    // A fixed date keeps the test apart from the clock, and a day above 12 shows up a swap of day
    // and month.
    backend.SetToday({2026, 12, 18});
    const LocalDate today = ui.Today();
    EXPECT_EQ(today.year, 2026);
    EXPECT_EQ(ui.FormatShortDate(today), "18.12.2026");
}
