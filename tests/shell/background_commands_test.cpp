// The background menu's three commands on the headless backend: the dialogs,
// the settings they change, the repaint and the box for a broken picture.
#include "shell/background_commands.h"

#include <gtest/gtest.h>

#include "display/painter.h"
#include "shell/picture_errors.h"
#include "tests/display/board_pixels.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/shell/headless_shell.h"

namespace {

constexpr COLORREF kGreenRef = 0x00A000;  // COLORREF: red in the low byte
constexpr COLORREF kTealRef = 0x808000;

class HeadlessBackendBackgroundCommands : public ::testing::Test, protected HeadlessShell {
protected:
    // No bars: the board area is the whole 700 x 450 client area.
    void Start() {
        settings.BackgroundColor = int32_t(kGreenRef);
        main = OpenPopUpMainWindow();
        ASSERT_NE(main, nullptr);
        settings.ToolBar = 0;
        settings.StatusBar = 0;
        ui.MoveWindow(main, 0, 0, 700, 450 + 19, false);
        FitBoardToWindow(shell);
    }
    void ExpectPictureShown() {
        ASSERT_TRUE(display.backgroundPicture);
        ExpectPictureOverBoard(main->surface, display.geometry, *display.backgroundPicture);
    }
    void ExpectColourShown(uint32_t rgb) { ExpectColourOverBoard(main->surface, display.geometry, rgb); }

    Window* main = nullptr;
};

}  // namespace

TEST_F(HeadlessBackendBackgroundCommands, AWidePictureIsSqueezedNotTiled) {
    Start();
    TempFile wide(EncodeJpeg(Gradient(1600, 400)));
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, wide.path(), {}});
    ChooseBackgroundPicture(shell);
    ASSERT_EQ(backend.FileDialogs().size(), 1u);
    EXPECT_EQ(backend.FileDialogs()[0].request.title, "Выберите картинку для фона");
    EXPECT_EQ(backend.FileDialogs()[0].request.filterPattern, "*.jpg");
    EXPECT_EQ(settings.BackgroundFile, wide.path());
    EXPECT_EQ(settings.BitmapBackground, 1);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 1600);
    EXPECT_EQ(display.backgroundPicture->height, 400);
    EXPECT_TRUE(main->invalid.has_value());
    ShowWholeBoard(shell);
    ExpectPictureShown();
}

TEST_F(HeadlessBackendBackgroundCommands, AColourReplacesThePictureAtOnceButKeepsItForLater) {
    settings.BitmapBackground = 1;
    Start();
    ColorDialogResult chosen;
    chosen.color = kTealRef;
    chosen.customColors.fill(0x112233);
    backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, std::nullopt, chosen});
    main->invalid.reset();
    ChooseBackgroundColor(shell);
    ASSERT_EQ(backend.ColorDialogs().size(), 1u);
    const ColorDialogRequest& asked = backend.ColorDialogs()[0];
    EXPECT_EQ(asked.initialColor, kGreenRef);
    EXPECT_EQ(asked.customColors[15], 0xFFFFFFu);  // all white at start-up
    EXPECT_TRUE(asked.flags & CC_FULLOPEN);
    EXPECT_EQ(settings.BackgroundColor, int32_t(kTealRef));
    EXPECT_EQ(settings.BitmapBackground, 0);
    EXPECT_EQ(shell.customColors[0], 0x112233u);
    EXPECT_TRUE(main->invalid.has_value());
    EXPECT_TRUE(display.backgroundPicture);
    ShowWholeBoard(shell);
    ExpectColourShown(RgbFromColorref(kTealRef));

    settings.BitmapBackground = 1;  // as the setup dialog's tick does
    ShowWholeBoard(shell);
    ExpectPictureShown();
}

TEST_F(HeadlessBackendBackgroundCommands, CancellingEitherDialogChangesNothing) {
    settings.BitmapBackground = 1;
    Start();
    const Settings before = settings;
    backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, std::nullopt, std::nullopt});
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, std::nullopt, {}});
    ChooseBackgroundColor(shell);
    ChooseBackgroundPicture(shell);
    EXPECT_EQ(settings.BitmapBackground, before.BitmapBackground);
    EXPECT_EQ(settings.BackgroundColor, before.BackgroundColor);
    EXPECT_EQ(settings.BackgroundFile, before.BackgroundFile);
    EXPECT_TRUE(display.backgroundPicture);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(HeadlessBackendBackgroundCommands, APictureThatCannotBeDecodedIsToldWithItsPathAndLeavesTheColour) {
    Start();
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, broken.path(), {}});
    backend.AnswerMessageBox(IDOK);
    ChooseBackgroundPicture(shell);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    const MessageBoxRequest& box = backend.MessageBoxes()[0].request;
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Not a JPEG file: starts with 0x47 0x49\n" + broken.path());
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(settings.BitmapBackground, 1);
    EXPECT_FALSE(display.backgroundPicture);
    ShowWholeBoard(shell);
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(HeadlessBackendBackgroundCommands, TheDefaultCommandLoadsTheBuiltInPicture) {
    Start();
    settings.BackgroundFile = "/somewhere/else.jpg";
    UseDefaultBackground(shell);
    EXPECT_EQ(settings.BackgroundFile, DEFAULT_PATH);
    EXPECT_EQ(settings.BitmapBackground, 1);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 800);
    ShowWholeBoard(shell);
    ExpectPictureShown();
}

TEST(ShowPictureError, ThePathIsTheSecondLineButForTheProgramsOwnPictures) {
    struct Case {
        std::string message, path;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"Empty input file\n", "/pictures/sky.jpg", "Empty input file\n/pictures/sky.jpg"},
        {"Bogus marker length", "/pictures/sky.jpg", "Bogus marker length\n/pictures/sky.jpg"},
        {"Empty input file\n", DEFAULT_PATH, "Empty input file\n"},
        {"", "/pictures/sky.jpg", std::nullopt},
    };
    for (const Case& c : cases) {
        HeadlessBackend backend;
        ProgramModule program{EmbeddedResources()};
        Ui ui{backend, program};
        if (c.shown) backend.AnswerMessageBox(IDOK);
        ShowPictureError(ui, c.message, c.path);
        ASSERT_EQ(backend.MessageBoxes().size(), c.shown ? 1u : 0u) << c.message;
        if (c.shown) {
            EXPECT_EQ(backend.MessageBoxes()[0].request.text, *c.shown);
        }
    }
}
