/*
 * Translates keys in both directions between Qt's codes and Windows virtual keys. An accelerator
 * becomes a QKeySequence, by its character or by its virtual key and modifier flags. A key press
 * becomes a BoardKey, looked up first by Qt's key code and then, if that gives nothing, by its
 * place on the keyboard. Both directions search the same table of pairs, so its order matters, and
 * zero means no match throughout.
 */
#include "platform/ui/qt/keys.h"

#include <QKeyEvent>

#include <array>
#include <string_view>
#include <utility>

#include "platform/templates/styles.h"

namespace {

constexpr uint16_t kVkInsert = 0x2D, kVkCapital = 0x14, kVkNumpad0 = 0x60;

// The first pair of a virtual key is the one its shortcut is made of. The
// US layout's shifted digits come last, so Shift+1 still names the key "1";
// a shortcut on a digit never looks here.
constexpr std::array<std::pair<int, uint16_t>, 54> kNamedKeys{{
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},     {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Insert, kVkInsert},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_CapsLock, kVkCapital},
    {Qt::Key_Semicolon, 0xBA},     {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},         {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},         {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},         {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},        {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},         {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},     {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},   {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},     {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},  {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},    {Qt::Key_QuoteDbl, 0xDE},
    {Qt::Key_Exclam, '1'},         {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},     {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},        {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},      {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},      {Qt::Key_ParenRight, '0'},
}};

// Letters, digits and function keys are worked out by offset, the rest searched in kNamedKeys. A
// Cyrillic letter's key code matches none of these and gives 0, which sends BoardKeyFor on to the
// scan code.
uint16_t VirtualKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint16_t('A' + (key - Qt::Key_A));
    // The keypad modifier alone tells the two sets of digits apart: 5 is 0x65 on the keypad and
    // '5' (0x35) on the top row.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return uint16_t((modifiers & Qt::KeypadModifier) ? kVkNumpad0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(VK_F1 + (key - Qt::Key_F1));
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == key) return vk;
    return 0;
}

int QtKey(uint16_t virtualKey) {
    // Qt's codes for these keys are the same ASCII values, so they pass unchanged.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
    if (virtualKey >= kVkNumpad0 && virtualKey < kVkNumpad0 + 10) return Qt::Key_0 + (virtualKey - kVkNumpad0);
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24) return Qt::Key_F1 + (virtualKey - VK_F1);
    // Several Qt keys share a virtual key, and the first match wins: 0xBB gives Key_Equal, not
    // Key_Plus.
    for (const auto& [qt, vk] : kNamedKeys)
        if (vk == virtualKey) return qt;
    return 0;
}

// The letter and digit keys of a PC keyboard by XKB keycode (evdev code + 8).
uint16_t VirtualKeyAt(uint32_t scanCode) {
    struct Row {
        uint32_t first;
        std::string_view keys;
    };
    // Each row starts at its leftmost key's code: 40 falls in the row from 38, at index 2, and
    // gives 'D'. Codes between the rows, such as 47, give 0.
    constexpr Row kRows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& row : kRows)
        if (scanCode >= row.first && scanCode < row.first + row.keys.size())
            return uint16_t(row.keys[scanCode - row.first]);
    return 0;
}

}  // namespace

QKeySequence KeySequenceFor(const Accelerator& accelerator) {
    if (!(accelerator.flags & FVIRTKEY)) {
        // A typed character: Shift and Ctrl are already in what it is.
        const QChar typed(accelerator.key);
        // A control character, such as 3 for Ctrl+C, has no printable key and gives an empty
        // sequence.
        if (!typed.isPrint()) return {};
        // Qt names letter keys by their capitals, so 'a' becomes Key_A.
        return QKeySequence(QKeyCombination(accelerator.flags & FALT ? Qt::AltModifier : Qt::NoModifier,
                                            Qt::Key(typed.toUpper().unicode())));
    }
    const int key = QtKey(accelerator.key);
    if (key == 0) return {};
    Qt::KeyboardModifiers modifiers;
    if (accelerator.flags & FSHIFT) modifiers |= Qt::ShiftModifier;
    if (accelerator.flags & FCONTROL) modifiers |= Qt::ControlModifier;
    if (accelerator.flags & FALT) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

std::optional<BoardKey> BoardKeyFor(const QKeyEvent& event) {
    BoardKey key;
    key.virtualKey = VirtualKey(event.key(), event.modifiers());
    // Only a fallback, so a Latin layout that moves its letters keeps the letter Qt reports. With
    // a Cyrillic layout, the key at code 38 types 'ф' and still becomes 'A'.
    if (key.virtualKey == 0) key.virtualKey = VirtualKeyAt(event.nativeScanCode());
    // UCS-4 keeps a character beyond 16 bits whole, where QString would split it in two. Only the
    // first character counts, and unprintable text, such as what Enter or Escape produces, is not
    // taken as a character.
    const QList<uint> typed = event.text().toUcs4();
    if (!typed.isEmpty() && typed.front() <= 0x10FFFF && QChar::isPrint(char32_t(typed.front())))
        key.character = typed.front();
    key.shift = event.modifiers() & Qt::ShiftModifier;
    key.control = event.modifiers() & Qt::ControlModifier;
    key.alt = event.modifiers() & Qt::AltModifier;
    // Either half is enough: 'ж' at code 47 has no virtual key here but is still reported by its
    // character.
    if (key.virtualKey == 0 && key.character == 0) return std::nullopt;
    return key;
}
