#include "display/background.h"

#include <gtest/gtest.h>

#include "display/painter.h"
#include "display_fixture.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

constexpr COLORREF kGreenRef = 0x00A000;  // COLORREF: red in the low byte
constexpr COLORREF kTealRef = 0x808000;

class BackgroundTest : public DisplayTest {
protected:
    void Start(int32_t width = 700, int32_t height = 450) {
        window = OpenWindow(width, height);
        settings.BackgroundColor = int32_t(kGreenRef);
        ASSERT_TRUE(InitDisplay(display));
        ClearBoard(game.board);
        game.state = GS_PLAYING;
    }
    uint32_t Shown(int32_t x, int32_t y) const { return window->surface.at(x, y); }

    // The board area shows the held picture, kept-or-dropped onto its size.
    void ExpectPictureShown() {
        ASSERT_TRUE(display.backgroundPicture);
        const Picture& p = *display.backgroundPicture;
        const BoardGeometry& g = display.geometry;
        for (int32_t y = 0; y < g.boardHeight; y += 9)
            for (int32_t x = 0; x < g.boardWidth; x += 7) {
                const int32_t px = int32_t((2 * int64_t(x) + 1) * p.width / (2 * g.boardWidth));
                const int32_t py = int32_t((2 * int64_t(y) + 1) * p.height / (2 * g.boardHeight));
                ASSERT_EQ(Shown(x, y), p.at(px, py)) << x << "," << y;
            }
    }
    void ExpectColourShown(uint32_t rgb) {
        for (int32_t y = 0; y < display.geometry.boardHeight; y += 9)
            for (int32_t x = 0; x < display.geometry.boardWidth; x += 7) ASSERT_EQ(Shown(x, y), rgb);
    }

    Window* window = nullptr;
};

}  // namespace

TEST_F(BackgroundTest, StartsWithTheColourAndNoPictureInColourMode) {
    Start();
    EXPECT_FALSE(display.backgroundPicture);
    ShowBoard(display);
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, TheBuiltInPictureIsStretchedOverTheBoardArea) {
    settings.BitmapBackground = 1;
    Start(1000, 380);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 800);
    EXPECT_EQ(display.backgroundPicture->height, 600);
    ShowBoard(display);
    ExpectPictureShown();
}

TEST_F(BackgroundTest, AWidePictureIsSqueezedNotTiled) {
    Start();
    TempFile wide(EncodeJpeg(Gradient(1600, 400)));
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, wide.path(), {}});
    ChooseBackgroundPicture(display);
    ASSERT_EQ(backend.FileDialogs().size(), 1u);
    EXPECT_EQ(backend.FileDialogs()[0].request.title, "Выберите картинку для фона");
    EXPECT_EQ(backend.FileDialogs()[0].request.filterPattern, "*.jpg");
    EXPECT_EQ(settings.BackgroundFile, wide.path());
    EXPECT_EQ(settings.BitmapBackground, 1);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 1600);
    EXPECT_EQ(display.backgroundPicture->height, 400);
    EXPECT_TRUE(window->invalid.has_value());
    ShowBoard(display);
    ExpectPictureShown();
}

TEST_F(BackgroundTest, AColourReplacesThePictureAtOnceButKeepsItForLater) {
    settings.BitmapBackground = 1;
    Start();
    ColorDialogResult chosen;
    chosen.color = kTealRef;
    chosen.customColors.fill(0x112233);
    backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, std::nullopt, chosen});
    window->invalid.reset();
    ChooseBackgroundColor(display);
    ASSERT_EQ(backend.ColorDialogs().size(), 1u);
    const ColorDialogRequest& asked = backend.ColorDialogs()[0];
    EXPECT_EQ(asked.initialColor, kGreenRef);
    EXPECT_EQ(asked.customColors[15], 0xFFFFFFu);  // all white at start-up
    EXPECT_TRUE(asked.flags & CC_FULLOPEN);
    EXPECT_EQ(settings.BackgroundColor, int32_t(kTealRef));
    EXPECT_EQ(settings.BitmapBackground, 0);
    EXPECT_EQ(display.customColors[0], 0x112233u);
    EXPECT_TRUE(window->invalid.has_value());
    EXPECT_TRUE(display.backgroundPicture);
    ShowBoard(display);
    ExpectColourShown(RgbFromColorref(kTealRef));

    settings.BitmapBackground = 1;  // as the setup dialog's tick does
    ShowBoard(display);
    ExpectPictureShown();
}

TEST_F(BackgroundTest, CancellingEitherDialogChangesNothing) {
    settings.BitmapBackground = 1;
    Start();
    const Settings before = settings;
    backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, std::nullopt, std::nullopt});
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, std::nullopt, {}});
    ChooseBackgroundColor(display);
    ChooseBackgroundPicture(display);
    EXPECT_EQ(settings.BitmapBackground, before.BitmapBackground);
    EXPECT_EQ(settings.BackgroundColor, before.BackgroundColor);
    EXPECT_EQ(settings.BackgroundFile, before.BackgroundFile);
    EXPECT_TRUE(display.backgroundPicture);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(BackgroundTest, APictureThatCannotBeDecodedLeavesTheColourInPictureMode) {
    Start();
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, broken.path(), {}});
    backend.AnswerMessageBox(IDOK);
    ChooseBackgroundPicture(display);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "Error");
    EXPECT_EQ(settings.BitmapBackground, 1);
    EXPECT_FALSE(display.backgroundPicture);
    ShowBoard(display);
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, AMissingFileAtStartUpShowsTheColourSilently) {
    settings.BitmapBackground = 1;
    settings.BackgroundFile = "/nonexistent/folder/sky.jpg";
    Start();
    EXPECT_FALSE(display.backgroundPicture);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    ShowBoard(display);
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, TheDefaultCommandLoadsTheBuiltInPicture) {
    Start();
    settings.BackgroundFile = "/somewhere/else.jpg";
    UseDefaultBackground(display);
    EXPECT_EQ(settings.BackgroundFile, DEFAULT_PATH);
    EXPECT_EQ(settings.BitmapBackground, 1);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 800);
    ShowBoard(display);
    ExpectPictureShown();
}
