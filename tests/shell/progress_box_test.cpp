#include "display/jpeg/progress_box.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/styles.h"
#include "resources/embedded.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

class ProgressBoxTest : public ::testing::Test {
protected:
    ProgramModule program{EmbeddedResources()};
    HeadlessBackend backend;
    Ui ui{backend, program};
    JpegLoader loader;
    ProgressBox box;

    const Control& Bar() { return *FindControl(*box.window->dialog(), IDC_PROGRESS_BAR); }
    std::string Text() { return ui.GetDlgItemText(box.window, IDC_PROGRESS_TEXT); }
};

TEST_F(ProgressBoxTest, OpensTheTemplateAndRegistersItsProcedure) {
    ShowProgressBox(ui, nullptr, loader, box);
    ASSERT_NE(box.window, nullptr);
    ASSERT_TRUE(loader.progress);
    EXPECT_TRUE(box.window->IsVisible());
    EXPECT_FALSE(box.window->dialog()->modal);
    EXPECT_EQ(ui.GetWindowText(box.window), "Распаковывается изображение...");

    const DialogTemplate& source = box.window->dialog()->source;
    EXPECT_EQ(source.rect.x, 100);
    EXPECT_EQ(source.rect.y, 60);
    EXPECT_EQ(source.rect.cx, 162);
    EXPECT_EQ(source.rect.cy, 30);
    EXPECT_EQ(source.fontName, "Helv");
    EXPECT_EQ(source.fontPoints, 8);
    const uint32_t wanted = DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND | WS_CAPTION | WS_VISIBLE;
    EXPECT_EQ(source.style & wanted, wanted);
    EXPECT_EQ(source.style & WS_SYSMENU, 0u);

    EXPECT_EQ(Text(), "Text");
    EXPECT_EQ(Bar().kind, ControlClass::Progress);
    EXPECT_EQ(Bar().style & (PBS_SMOOTH | WS_BORDER), PBS_SMOOTH | WS_BORDER);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(ProgressBoxTest, TextFollowsThePercentageOfRows) {
    struct Case {
        int32_t rows;
        int32_t rowsPerPercentStep;
        int32_t percentStep;
    };
    for (const Case c : {Case{200, 2, 1}, Case{50, 1, 2}, Case{3, 1, 33}}) {
        ShowProgressBox(ui, nullptr, loader, box);
        loader.progress(PROGRESS_RANGE, uint32_t(c.rows) << 16);
        std::vector<std::pair<int32_t, std::string>> changes;
        std::string shown = Text();
        for (int32_t row = 1; row <= c.rows; ++row) {
            loader.progress(PROGRESS_ROW, 0);
            if (Text() != shown) changes.emplace_back(row, shown = Text());
        }
        std::vector<std::pair<int32_t, std::string>> expected;
        for (int32_t row = c.rowsPerPercentStep; row <= c.rows; row += c.rowsPerPercentStep) {
            char text[32];
            std::snprintf(text, sizeof text, "Completed  %3d%%", row * 100 / c.rows);
            expected.emplace_back(row, text);
        }
        EXPECT_EQ(changes, expected) << c.rows << " rows";
        EXPECT_EQ(Bar().progress.position, c.rows);
        EXPECT_EQ(box.rowsCounted, c.rows);
        CloseProgressBox(ui, loader, box);
    }
}

TEST_F(ProgressBoxTest, ShowsADecodeFromStartToClose) {
    ShowProgressBox(ui, nullptr, loader, box);
    Window* window = box.window;
    TempFile file(EncodeJpeg(Flat(4, 200, {50, 60, 70})));
    ASSERT_TRUE(LoadJPGFile(loader, file.path()).pixels);
    EXPECT_EQ(Text(), "Completed  100%");
    EXPECT_EQ(Bar().progress.low, 0);
    EXPECT_EQ(Bar().progress.high, 200);
    EXPECT_EQ(Bar().progress.position, 200);

    CloseProgressBox(ui, loader, box);
    EXPECT_FALSE(loader.progress);
    EXPECT_FALSE(ui.IsWindow(window));
    EXPECT_EQ(box.window, nullptr);
    // With no box open the procedure does nothing.
    ProgressProc(ui, box, PROGRESS_ROW, 0);
    EXPECT_EQ(box.rowsCounted, 200);
}

}  // namespace
