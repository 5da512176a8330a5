/*
 * Turns the program's plain data into Qt values, and Qt key events into Win32 terms, keeping no
 * state between calls. Pictures are copied pixel by pixel into a QImage. Icon bytes are checked
 * first, and a group directory is then rebuilt in memory as an .ico file, so both forms of icon
 * end in the same Qt reader. A key event is looked up by Qt's key code, and by its place on the
 * keyboard when that fails. Broken pictures and icons come back as null values, not as errors.
 */
#include "platform/ui/qt/qt_convert.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/bytes/little_endian.h"
#include "platform/module/resource_key.h"
#include "platform/ui/styles.h"

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QImage ToImage(const Picture& picture) { return ToImage(picture, std::nullopt); }

QImage ToImage(const Picture& picture, std::optional<uint32_t> transparent) {
    if (!picture.IsWellFormed() || picture.width == 0 || picture.height == 0) return {};
    // The format with alpha is used just when a colour has to vanish. An empty or malformed
    // picture never gets here, so a null image at this point means Qt could not allocate it.
    QImage image(picture.width, picture.height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int32_t y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < picture.width; ++x) {
            uint32_t pixel = picture.at(x, y);
            if (picture.format == PictureFormat::Mono) pixel = pixel ? 0xFFFFFF : 0x000000;
            // The top byte is dropped on both sides, so a pixel of 0x00FF00FF matches a
            // transparent colour of 0xFFFF00FF. Mono pixels are widened before this, which means
            // their transparent colour is compared as 0xFFFFFF or 0, not as 1 or 0.
            pixel &= 0xFFFFFF;
            // A match is stored as 0, whose alpha is zero; any other pixel gets alpha 0xFF and is
            // fully opaque.
            row[x] = transparent && pixel == (*transparent & 0xFFFFFF) ? 0 : (0xFF000000u | pixel);
        }
    }
    return image;
}

namespace {

// Appends the low bytes of v, lowest first: 0x0102 with size 2 gives 02 01. The size must not
// exceed 4, the length of the scratch array.
void PutLe(QByteArray& out, uint32_t v, size_t size) {
    uint8_t bytes[4];
    WriteLe(bytes, 0, v, size);
    out.append(reinterpret_cast<const char*>(bytes), qsizetype(size));
}
void Put16(QByteArray& out, uint16_t v) { PutLe(out, v, 2); }
void Put32(QByteArray& out, uint32_t v) { PutLe(out, v, 4); }

// Collects the images of one .ico file into a single QIcon. Reading stops at the first image that
// fails, and the ones read before it are kept; empty input gives a null icon.
QIcon IconFromIcoFile(const QByteArray& ico) {
    QBuffer buffer;
    buffer.setData(ico);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (int i = 0; i < 16; ++i) {  // an icon holds a few sizes; more is not worth reading
        const QImage image = reader.read();
        if (image.isNull()) break;
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage()) break;
    }
    return icon;
}

// A group directory has 14-byte entries that name RT_ICON resources; an .ico
// file has 16-byte entries that point at images inside it.
QByteArray IcoFromGroup(std::span<const uint8_t> group, const Module& module) {
    // The caller has already checked that the group is exactly 6 + 14 * count bytes long, so the
    // reads below stay inside it.
    const uint16_t count = ReadLe16(group, 4);
    QByteArray images;
    QByteArray directory;
    Put16(directory, 0);
    Put16(directory, 1);
    Put16(directory, count);
    // The images follow the 6-byte header and the 16-byte entries: with two entries the first
    // image starts at offset 38.
    const uint64_t imagesStart = 6 + 16ull * count;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 14 * size_t(i);
        const auto image = module.FindResource(ResourceKey(RT_ICON), ResourceKey(ReadLe16(group, entry + 12)));
        // One missing or empty image gives up the whole icon. The limit keeps the file's total
        // size within a signed 32-bit number, so the casts to uint32_t below lose nothing.
        if (!image || image->empty() || imagesStart + uint64_t(images.size()) + image->size() > 0x7FFFFFFF) return {};
        // Both layouts agree in their first 8 bytes. After them come the size and, in place of the
        // group's 2-byte resource id, a 4-byte offset, which is why an entry grows from 14 to 16
        // bytes.
        directory.append(reinterpret_cast<const char*>(group.data() + entry), 8);  // sizes, colours, planes, bits
        Put32(directory, uint32_t(image->size()));
        Put32(directory, uint32_t(imagesStart + uint64_t(images.size())));
        images.append(reinterpret_cast<const char*>(image->data()), qsizetype(image->size()));
    }
    return directory + images;
}

}  // namespace

QIcon IconFromResource(std::span<const uint8_t> bytes, const Module* module) {
    if (bytes.size() < 6 || ReadLe16(bytes, 0) != 0 || ReadLe16(bytes, 2) != 1) return {};
    const uint16_t count = ReadLe16(bytes, 4);
    if (count == 0) return {};
    // The length alone tells the two forms apart, as their headers are alike: with two images a
    // group is exactly 34 bytes, while an .ico file needs at least 38. A group without a module
    // has nowhere to get its images from.
    if (bytes.size() == 6 + 14 * size_t(count)) return module ? IconFromIcoFile(IcoFromGroup(bytes, *module)) : QIcon();
    if (bytes.size() < 6 + 16 * size_t(count)) return {};
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * size_t(i);
        // The sum is made in 64 bits, because an offset and a size near the 32-bit limit would
        // wrap round and pass the check.
        if (uint64_t(ReadLe32(bytes, entry + 12)) + ReadLe32(bytes, entry + 8) > bytes.size()) return {};
    }
    return IconFromIcoFile(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// CustomizeWindowHint turns off Qt's default title bar buttons, so the frame has just the parts
// added here.
Qt::WindowFlags DialogFrameFlags(uint32_t style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, one of them WS_BORDER. Testing for nonzero would give a
    // dialog with a plain border a caption, so both bits must be set.
    if ((style & WS_CAPTION) != WS_CAPTION) return flags | Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint;
    if (!(style & WS_SYSMENU)) return flags;
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// An ampersand is skipped and the character after it is taken as it stands, even if that is
// another ampersand: "&Save && exit" becomes "Save & exit". A single one at the very end is
// dropped.
QString WithoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out.append(text[i]);
    }
    return out;
}

namespace {

constexpr uint16_t kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24;
constexpr uint16_t kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr uint16_t kVkInsert = 0x2D, kVkPause = 0x13, kVkCapital = 0x14, kVkNumpad0 = 0x60;

// Qt names a key by the character it types, so a US punctuation key stands here twice, plain and
// shifted: semicolon and colon both give 0xBA. Shift+Tab likewise arrives as Backtab and must
// still be Tab.
constexpr std::array<std::pair<int, uint16_t>, 44> kNamedKeys{{
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},     {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Insert, kVkInsert},   {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext},   {Qt::Key_End, kVkEnd},
    {Qt::Key_Home, kVkHome},       {Qt::Key_Left, kVkLeft},
    {Qt::Key_Up, kVkUp},           {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},       {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, kVkPause},     {Qt::Key_CapsLock, kVkCapital},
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
}};

// US-layout shifted digits, so Shift+1 still names the key "1".
constexpr std::array<std::pair<int, uint16_t>, 10> kShiftedDigits{{
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
}};

// Ranges are computed and the rest is searched in the two tables; 0 means that Qt's code has no
// match. The keypad modifier separates the two sets of digits: 5 gives 0x65 on the keypad and '5'
// on the main row.
uint16_t VirtualKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint16_t('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return uint16_t((modifiers & Qt::KeypadModifier) ? kVkNumpad0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(VK_F1 + (key - Qt::Key_F1));
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == key) return vk;
    for (const auto& [qt, vk] : kShiftedDigits)
        if (qt == key) return vk;
    return 0;
}

// The letter and digit keys of a PC keyboard by XKB keycode (evdev code + 8).
uint16_t VirtualKeyAt(uint32_t scanCode) {
    struct Row {
        uint32_t first;
        std::string_view keys;
    };
    // Each row covers consecutive keycodes: 40 is two past 38 and gives 'D'. Codes between the
    // rows, such as 20, give 0.
    constexpr Row kRows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& row : kRows)
        if (scanCode >= row.first && scanCode < row.first + row.keys.size())
            return uint16_t(row.keys[scanCode - row.first]);
    return 0;
}

}  // namespace

std::optional<KeyPress> TranslateKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                                          uint32_t scanCode) {
    KeyPress press;
    press.virtualKey = VirtualKey(qtKey, modifiers);
    // The position is asked last, so a layout that moves the Latin letters keeps its own. On a
    // Russian keyboard the key with keycode 46 has no match in Qt's code, and 46 - 38 = 8 picks
    // 'L'.
    if (press.virtualKey == 0) press.virtualKey = VirtualKeyAt(scanCode);
    // UCS-4 joins surrogate pairs, so a character outside the basic plane arrives whole. If the
    // key produced several characters, just the first is kept.
    const QList<uint> codePoints = text.toUcs4();
    if (!codePoints.isEmpty() && codePoints.front() <= 0x10FFFF) press.character = codePoints.front();
    if (press.virtualKey == VK_RETURN) press.character = '\r';  // Enter types CR on Windows whatever Qt says
    press.modifiers = {bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & Qt::AltModifier)};
    if (press.virtualKey == 0 && press.character == 0) return std::nullopt;
    return press;
}
