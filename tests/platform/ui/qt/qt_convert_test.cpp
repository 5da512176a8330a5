/*
 * Checks how Qt's values and the program's Windows-style ones turn into each other: key events,
 * dialog styles, labels, pictures and icon bytes. Each test calls the conversion functions
 * directly and shares no state with the others. Several walk a table of inputs and expected
 * results, printing the input on failure so that the row can be found.
 */
#include "platform/ui/qt/qt_convert.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/styles.h"

namespace {

TEST(QtConvert, KeyEventsBecomeVirtualKeysAndCharacters) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        uint16_t virtualKey;
        uint32_t character;
        bool control;
    };
    // The virtual key names the key and the character what it types, so the two can differ. Ctrl+L
    // keeps 'L' (76) as its key but types 76 - 64 = 12, the control character. A keypad 5 has a
    // key code of its own, 0x65, yet types '5', and Enter types '\r' even when Qt gives no text.
    const Case cases[] = {
        {Qt::Key_L, Qt::ControlModifier, QStringLiteral("\x0c"), 'L', 0x0C, true},
        {Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"), 0xBF, '?', false},
        {Qt::Key_F2, Qt::NoModifier, QString(), VK_F2, 0, false},
        {Qt::Key_Enter, Qt::KeypadModifier, QString(), VK_RETURN, '\r', false},
        {Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), 0x65, '5', false},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), VK_BACK, '\b', false},
        {0x0418, Qt::NoModifier, QString::fromUtf8("И"), 0, 0x0418, false},  // no virtual key of ours, still typed
    };
    for (const Case& c : cases) {
        const auto press = TranslateKeyEvent(c.key, c.modifiers, c.text);
        ASSERT_TRUE(press) << c.key;
        EXPECT_EQ(press->virtualKey, c.virtualKey) << c.key;
        EXPECT_EQ(press->character, c.character) << c.key;
        EXPECT_EQ(press->modifiers.control, c.control) << c.key;
    }
    // With neither a virtual key nor a character there is no press at all, unlike the Cyrillic
    // letter above, which has a character.
    EXPECT_FALSE(TranslateKeyEvent(Qt::Key_unknown, Qt::NoModifier, QString()));
}

TEST(QtConvert, LetterKeysKeepTheirVirtualKeyUnderACyrillicLayout) {
    // Ctrl+L on a Russian layout: Qt reports the Cyrillic letter on that key.
    const auto ctrlL = TranslateKeyEvent(0x0414, Qt::ControlModifier, QString(), 46);
    ASSERT_TRUE(ctrlL);
    EXPECT_EQ(ctrlL->virtualKey, 'L');
    EXPECT_TRUE(ctrlL->modifiers.control);
    // The first and last keys of the digit row and of the three letter rows. A is at 38 and L, the
    // ninth letter of its row, at 38 + 8 = 46. Positions 47 and 59, one past L and M, and 0 must
    // give no virtual key.
    const struct {
        uint32_t scanCode;
        uint16_t virtualKey;
    } keys[] = {{10, '1'}, {19, '0'}, {24, 'Q'}, {33, 'P'}, {38, 'A'}, {46, 'L'},
                {52, 'Z'}, {58, 'M'}, {47, 0},   {0, 0},    {59, 0}};
    for (const auto& k : keys) {
        const auto press = TranslateKeyEvent(0x0416, Qt::NoModifier, QString::fromUtf8("ж"), k.scanCode);
        ASSERT_TRUE(press);
        EXPECT_EQ(press->virtualKey, k.virtualKey) << k.scanCode;
    }
    // A Latin key keeps what Qt says whatever its position.
    EXPECT_EQ(TranslateKeyEvent(Qt::Key_S, Qt::ControlModifier, QString(), 46)->virtualKey, 'S');
}

TEST(QtConvert, ADialogFrameHasTheBoxesItsStylesAskFor) {
    // The frameless bit is in the mask too, so each row also proves that a captioned box keeps its
    // frame.
    constexpr Qt::WindowFlags kButtons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                         Qt::WindowTitleHint | Qt::FramelessWindowHint;
    struct Case {
        uint32_t style;
        Qt::WindowFlags buttons;
    };
    const Case cases[] = {
        {DS_MODALFRAME | WS_POPUP | WS_CAPTION, Qt::WindowTitleHint},
        {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX,
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint},
        // Windows shows no minimise or maximise box without the system menu.
        {WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, Qt::WindowTitleHint},
        {WS_POPUP | WS_BORDER, Qt::FramelessWindowHint},
    };
    for (const Case& c : cases) {
        const Qt::WindowFlags flags = DialogFrameFlags(c.style);
        // The window type is a value spread over several bits, so it is masked and compared whole.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << std::hex << c.style;
        // Qt adds a frame's usual buttons to a dialog that does not customise its own.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << std::hex << c.style;
        EXPECT_EQ(flags & kButtons, c.buttons) << std::hex << c.style;
    }
}

TEST(QtConvert, MnemonicsLeaveLabels) {
    EXPECT_EQ(WithoutMnemonic(QStringLiteral("&Ok")), QStringLiteral("Ok"));
    // A doubled ampersand stands for one real ampersand, while a single one is dropped, even at
    // the very end.
    EXPECT_EQ(WithoutMnemonic(QStringLiteral("Fish && Chips&")), QStringLiteral("Fish & Chips"));
}

TEST(QtConvert, PicturesKeepTheirPixelsAndBrokenOnesGiveNothing) {
    Picture picture = Picture::MakeColor(3, 2, 0x123456);
    picture.at(2, 1) = 0xFF00FF;
    // The second argument is the colour to make transparent; other pixels come out opaque, with
    // 0xFF as their alpha.
    const QImage image = ToImage(picture, 0xFF00FF);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(qAlpha(image.pixel(2, 1)), 0);
    Picture broken = picture;
    // Five pixels are left for a 3 x 2 picture, so a conversion trusting the size would read past
    // the end.
    broken.pixels.pop_back();
    EXPECT_TRUE(ToImage(broken).isNull());
}

TEST(QtConvert, BrokenIconBytesGiveNoIcon) {
    // The 22-byte row is a 6-byte header and one 16-byte entry, which claims 255 bytes at offset
    // 22, just where the data stops.
    const std::vector<std::vector<uint8_t>> broken = {
        {},
        {0, 0, 1, 0},
        {0, 0, 2, 0, 1, 0},  // a cursor file, not an icon
        {0, 0, 1, 0, 0, 0},  // no images
        // one 16-byte entry whose image lies beyond the end
        {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0xFF, 0, 0, 0, 22, 0, 0, 0},
        // a group entry with no module to take its image from
        {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0x28, 1, 0, 0, 1, 0},
    };
    for (const auto& bytes : broken) EXPECT_TRUE(IconFromResource(bytes, nullptr).isNull()) << bytes.size();
}

}  // namespace
