// The progress box over a decoding of one of the program's pictures: opened
// from its template, moved on by the loader's codes, gone with the object.
#include "shell/progress_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "platform/module/program_module.h"
#include "platform/templates/styles.h"
#include "resources/embedded.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/headless/headless_desktop.h"

namespace {

// Each test makes its box as a local, or inside WithProgressBox, so the box goes before the
// desktop, module and loader it was given. TearDown then turns every failure the desktop recorded
// into a failure of the test.
class ProgressBoxTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }
    // The box opened last, as the player sees it.
    const HeadlessDialog& Shown() { return *desktop.Seen().dialogs.back().dialog; }
    // The template must hold the bar, since the result of Find is dereferenced unchecked; the
    // first test asserts that it is there before calling this.
    const HeadlessControl& Bar() { return *Shown().Find(IDC_PROGRESS_BAR); }
    std::string Text() { return Shown().Text(IDC_PROGRESS_TEXT); }

    ProgramModule program{EmbeddedResources()};
    HeadlessDesktop desktop;
    JpegLoader loader;
};

}  // namespace

TEST_F(ProgressBoxTest, OpensItsTemplateWithoutALoopOfItsOwn) {
    {
        // The inner scope ends the box's life while the desktop and loader live on, so that the
        // checks after it can see what the destructor did.
        const ProgressBox box(desktop, program, loader);
        ASSERT_EQ(desktop.Seen().dialogs.size(), 1u);
        EXPECT_FALSE(desktop.Seen().dialogs[0].modal);
        EXPECT_TRUE(Shown().open);
        EXPECT_TRUE(loader.progress);
        EXPECT_EQ(Shown().caption, "Распаковывается изображение...");
        const uint32_t wanted = DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND | WS_CAPTION | WS_VISIBLE;
        // Comparing with the whole mask demands every one of the bits; a test for non-zero would
        // pass with just one.
        EXPECT_EQ(Shown().style & wanted, wanted);
        EXPECT_EQ(Shown().style & WS_SYSMENU, 0u);  // no close box: it goes when the decoding ends
        EXPECT_EQ(Text(), "Text");
        ASSERT_NE(Shown().Find(IDC_PROGRESS_BAR), nullptr);
        EXPECT_EQ(Bar().made.kind, ControlClass::Progress);
        EXPECT_EQ(Bar().made.style & (PBS_SMOOTH | WS_BORDER), PBS_SMOOTH | WS_BORDER);
    }
    // The desktop keeps its record of a dialog after the dialog closes, so Shown() still works
    // here.
    EXPECT_FALSE(Shown().open);
    EXPECT_FALSE(loader.progress);
}

TEST_F(ProgressBoxTest, TextFollowsThePercentageOfRows) {
    struct Case {
        int32_t rows;
        int32_t rowsPerPercentStep;
        int32_t percentStep;
    };
    for (const Case c : {Case{200, 2, 1}, Case{50, 1, 2}, Case{3, 1, 33}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        const ProgressBox box(desktop, program, loader);
        // The row count travels in the high 16 bits of the value, and the bar's upper end must
        // come out equal to it.
        loader.progress(PROGRESS_RANGE, uint32_t(c.rows) << 16);
        EXPECT_EQ(Bar().low, 0);
        EXPECT_EQ(Bar().high, c.rows);
        EXPECT_EQ(Bar().position, 0);
        std::vector<std::pair<int32_t, std::string>> changes;
        // Starts from the template's text, so a change too early is caught: row 1 of 200 is 0% and
        // must leave "Text" standing until row 2 brings 1%.
        std::string shown = Text();
        for (int32_t row = 1; row <= c.rows; ++row) {
            loader.progress(PROGRESS_ROW, 0);
            if (Text() != shown) changes.emplace_back(row, shown = Text());
        }
        std::vector<std::pair<int32_t, std::string>> expected;
        // Integer division rounds down: 3 rows give 33, 66 and 100, while 200 rows give a new text
        // at every second row.
        for (int32_t row = c.rowsPerPercentStep; row <= c.rows; row += c.rowsPerPercentStep) {
            char text[32];
            std::snprintf(text, sizeof text, "Completed  %3d%%", row * 100 / c.rows);
            expected.emplace_back(row, text);
        }
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(Bar().position, c.rows);
    }
}

// Rows before any range say nothing; rows past it wrap the bar to its
// start, as the control does, rather than run over its end.
TEST_F(ProgressBoxTest, RowsOutsideTheRangeKeepTheBarInside) {
    const ProgressBox box(desktop, program, loader);
    loader.progress(PROGRESS_ROW, 0);
    EXPECT_EQ(Text(), "Text");
    loader.progress(PROGRESS_RANGE, 2u << 16);
    std::vector<int32_t> positions;
    // Three rows against a range of two, so the last one steps past the end.
    for (int row = 0; row < 3; ++row) {
        loader.progress(PROGRESS_ROW, 0);
        positions.push_back(Bar().position);
    }
    EXPECT_EQ(positions, (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(ProgressBoxTest, ShowsADecodeFromStartToClose) {
    TempFile file(EncodeJpeg(Flat(4, 200, {50, 60, 70})));
    bool decoded = false;
    // A failed ASSERT leaves only the lambda; decoded then stays false and the check after the
    // call fails as well.
    WithProgressBox(desktop, program, loader)([&] {
        ASSERT_EQ(desktop.Seen().dialogs.size(), 1u);
        decoded = LoadJPGFile(loader, file.path()).pixels.has_value();
    });
    EXPECT_TRUE(decoded);
    EXPECT_EQ(Text(), "Completed  100%");
    EXPECT_EQ(Bar().low, 0);
    EXPECT_EQ(Bar().high, 200);
    EXPECT_EQ(Bar().position, 200);
    EXPECT_FALSE(Shown().open);
    EXPECT_FALSE(loader.progress);
}

TEST_F(ProgressBoxTest, WithoutItsTemplateTheDecodingGoesOnUnseen) {
    const ProgramModule empty{std::span<const EmbeddedResource>{}};
    TempFile file(EncodeJpeg(Flat(4, 20, {50, 60, 70})));
    bool decoded = false;
    // The work must run even though no box opens: decoded turns true only inside the lambda.
    // Shown() can't be used here, as the list of dialogs is empty.
    WithProgressBox(desktop, empty, loader)([&] { decoded = LoadJPGFile(loader, file.path()).pixels.has_value(); });
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(desktop.Seen().dialogs.empty());
    EXPECT_FALSE(loader.progress);
}
