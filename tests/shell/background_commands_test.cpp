// The background menu's three commands on the headless desktop: the
// dialogs, the settings they change, the board they show and the box for a
// broken picture.
#include "shell/background_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/commands.h"
#include "shell/picture_errors.h"
#include "tests/display/board_pixels.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

// Each window test queues the answers a dialog or message box will get, picks a background command
// from the menu, then compares the request recorded, the settings, the picture held by the display
// and the pixels of the board. Start has to come first in such a test, because it sets the colour
// and the picture mode before the window opens and then fixes the board's size. Answers are queued
// before the menu command, which runs the dialog to its end before it returns. The last test needs
// no window and hands its messages straight to ShowPictureError.
constexpr COLORREF kGreenRef = 0x00A000;  // COLORREF: red in the low byte
// Blue 0x80, green 0x80, red 0, so the board's pixels read 0x008080. The green above reads the
// same in both byte orders, so this is the colour that would show a missed swap.
constexpr COLORREF kTealRef = 0x808000;

// No game dealt yet: the board shows its background alone.
class BackgroundCommands : public ::testing::Test, protected HeadlessShell {
protected:
    // The settings are filled in before OpenMainWindow, so the window's first painting already
    // uses them.
    void Start(bool bitmapBackground) {
        settings.BackgroundColor = int32_t(kGreenRef);
        settings.BitmapBackground = bitmapBackground;
        ASSERT_TRUE(OpenMainWindow());
        // The frame, caption, menu and bars take 8 pixels of the width and 92 of the height; the
        // two checks below stop the test if that changes.
        desktop.Resize({708, 542});  // a board of 700 x 450 under the bars
        ASSERT_EQ(desktop.BoardSize().cx, 700);
        ASSERT_EQ(desktop.BoardSize().cy, 450);
    }
    void TearDown() override {
        // The desktop notes its failures in a list instead of failing the test itself, so they are
        // reported here.
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    void ExpectPictureShown() {
        // Stops this helper before the picture is dereferenced below when none is held.
        ASSERT_TRUE(display.backgroundPicture);
        ExpectPictureOverBoard(desktop.Board(), display.geometry, *display.backgroundPicture);
    }
    void ExpectColourShown(COLORREF color) {
        // The settings hold a COLORREF and the board holds 0xRRGGBB, so the colour is converted
        // before the two are compared.
        ExpectColourOverBoard(desktop.Board(), display.geometry, RgbFromColorref(color));
    }
};

}  // namespace

TEST_F(BackgroundCommands, AWidePictureIsSqueezedNotTiled) {
    Start(false);
    // At 4:1 the picture is far wider than the 700 x 450 board, so squeezing and tiling give
    // clearly different pixels.
    TempFile wide(EncodeJpeg(Gradient(1600, 400)));
    desktop.AnswerOpenFile(wide.path());
    desktop.ChooseMenu(CMD_BACKGROUND_PICTURE);
    ASSERT_EQ(desktop.Seen().fileDialogs.size(), 1u);
    const FileDialogRequest& asked = desktop.Seen().fileDialogs[0].request;
    EXPECT_EQ(asked.title, "Выберите картинку для фона");
    EXPECT_EQ(asked.filterPattern, "*.jpg");
    EXPECT_EQ(settings.BackgroundFile, wide.path());
    EXPECT_TRUE(settings.BitmapBackground);
    ASSERT_TRUE(display.backgroundPicture);
    // The picture is held at its own size; fitting it to the board is left to the drawing, which
    // the last check covers.
    EXPECT_EQ(display.backgroundPicture->width, 1600);
    EXPECT_EQ(display.backgroundPicture->height, 400);
    ExpectPictureShown();
}

TEST_F(BackgroundCommands, AColourReplacesThePictureAtOnceButKeepsItForLater) {
    Start(true);
    ExpectPictureShown();
    ColorDialogResult chosen;
    chosen.color = kTealRef;
    // Differs from the white the dialog starts with, so the second request can show that the
    // chosen custom colours were kept.
    chosen.customColors.fill(0x112233);
    desktop.AnswerColor(chosen);
    desktop.ChooseMenu(CMD_BACKGROUND_COLOR);
    ASSERT_EQ(desktop.Seen().colorDialogs.size(), 1u);
    const ColorDialogRequest& asked = desktop.Seen().colorDialogs[0];
    EXPECT_EQ(asked.initialColor, kGreenRef);
    // Index 15 is the last of the sixteen custom colours of the Windows colour dialog.
    EXPECT_EQ(asked.customColors[15], 0xFFFFFFu);  // all white at start-up
    EXPECT_TRUE(asked.flags & CC_FULLOPEN);
    EXPECT_EQ(settings.BackgroundColor, int32_t(kTealRef));
    EXPECT_FALSE(settings.BitmapBackground);
    // Choosing a colour clears the setting but does not drop the picture, which the last part of
    // this test relies on.
    EXPECT_TRUE(display.backgroundPicture);
    ExpectColourShown(kTealRef);

    // The dialog opens again on the colour and the custom colours chosen.
    desktop.AnswerColor(std::nullopt);
    desktop.ChooseMenu(CMD_BACKGROUND_COLOR);
    ASSERT_EQ(desktop.Seen().colorDialogs.size(), 2u);
    EXPECT_EQ(desktop.Seen().colorDialogs[1].initialColor, kTealRef);
    EXPECT_EQ(desktop.Seen().colorDialogs[1].customColors, chosen.customColors);

    // The picture box ticked again shows the picture held, with no file read.
    desktop.AnswerDialog({Step::Press(120), Step::Press(IDOK)});
    desktop.ChooseMenu(CMD_SETUP);
    EXPECT_TRUE(settings.BitmapBackground);
    ExpectPictureShown();
}

TEST_F(BackgroundCommands, CancellingEitherDialogChangesNothing) {
    Start(true);
    const Settings before = settings;
    // A copy of the pixels, since the board is read again after both commands.
    const std::vector<uint32_t> shown = desktop.Board().pixels;
    desktop.AnswerColor(std::nullopt);
    desktop.AnswerOpenFile(std::nullopt);
    desktop.ChooseMenu(CMD_BACKGROUND_COLOR);
    desktop.ChooseMenu(CMD_BACKGROUND_PICTURE);
    EXPECT_EQ(settings.BitmapBackground, before.BitmapBackground);
    EXPECT_EQ(settings.BackgroundColor, before.BackgroundColor);
    EXPECT_EQ(settings.BackgroundFile, before.BackgroundFile);
    EXPECT_TRUE(display.backgroundPicture);
    EXPECT_EQ(desktop.Board().pixels, shown);
}

TEST_F(BackgroundCommands, APictureThatCannotBeDecodedIsToldWithItsPathAndLeavesTheColour) {
    Start(false);
    // The first two letters are 0x47 and 0x49, the bytes that the message below quotes.
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    desktop.AnswerOpenFile(broken.path());
    desktop.AnswerMessageBox(IDOK);
    desktop.ChooseMenu(CMD_BACKGROUND_PICTURE);
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    const HeadlessDesktop::Records::Box& box = desktop.Seen().boxes[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Not a JPEG file: starts with 0x47 0x49\n" + broken.path());
    EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    // The setting stays on although nothing could be decoded; with no picture held, the board
    // falls back to the colour.
    EXPECT_TRUE(settings.BitmapBackground);
    EXPECT_FALSE(display.backgroundPicture);
    ExpectColourShown(kGreenRef);
}

TEST_F(BackgroundCommands, TheDefaultCommandLoadsTheBuiltInPicture) {
    Start(false);
    // Any path other than the default will do, so that the command has something to replace.
    settings.BackgroundFile = "/somewhere/else.jpg";
    desktop.ChooseMenu(CMD_DEFAULT_BACKGROUND);
    EXPECT_EQ(settings.BackgroundFile, DEFAULT_PATH);
    EXPECT_TRUE(settings.BitmapBackground);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 800);
    ExpectPictureShown();
}

TEST(ShowPictureError, ThePathIsTheSecondLineButForTheProgramsOwnPictures) {
    struct Case {
        std::string message, path;
        std::optional<std::string> shown;
    };
    // A line break is added only where the message lacks one, the default path is left out, and an
    // empty message opens no box.
    const Case cases[] = {
        {"Empty input file\n", "/pictures/sky.jpg", "Empty input file\n/pictures/sky.jpg"},
        {"Bogus marker length", "/pictures/sky.jpg", "Bogus marker length\n/pictures/sky.jpg"},
        {"Empty input file\n", DEFAULT_PATH, "Empty input file\n"},
        {"", "/pictures/sky.jpg", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new desktop for each case, so boxes[0] belongs to the case at hand.
        HeadlessDesktop desktop;
        if (c.shown) desktop.AnswerMessageBox(IDOK);
        ShowPictureError(desktop, c.message, c.path);
        ASSERT_EQ(desktop.Seen().boxes.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(desktop.Seen().boxes[0].text, *c.shown);
            EXPECT_EQ(desktop.Seen().boxes[0].caption, "Error");
        }
        EXPECT_TRUE(desktop.Seen().failures.empty());
    }
}
