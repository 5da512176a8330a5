/*
 * Turns icon resources and Qt key events into forms the window layer and Qt can use. Icon bytes
 * are told apart by their length: a group directory is first rebuilt in memory as an .ico file
 * with images from the module, and both forms then end in the same .ico reader. Key events are
 * translated on their own, and nothing is kept between calls.
 */
#include "platform/ui/qt/qt_convert.h"

#include "platform/ui/qt/keys.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/bytes/little_endian.h"
#include "platform/module/resource_key.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// size is at most 4, the length of the buffer.
void PutLe(QByteArray& out, uint32_t v, size_t size) {
    uint8_t bytes[4];
    WriteLe(bytes, 0, v, size);
    out.append(reinterpret_cast<const char*>(bytes), qsizetype(size));
}
void Put16(QByteArray& out, uint16_t v) { PutLe(out, v, 2); }
void Put32(QByteArray& out, uint32_t v) { PutLe(out, v, 4); }

// A group directory has 14-byte entries that name RT_ICON resources; an .ico
// file has 16-byte entries that point at images inside it.
QByteArray IcoFromGroup(std::span<const uint8_t> group, const Module& module) {
    // The caller has matched the length to this count, so every entry read below lies inside
    // group.
    const uint16_t count = ReadLe16(group, 4);
    QByteArray images;
    QByteArray directory;
    Put16(directory, 0);
    Put16(directory, 1);
    Put16(directory, count);
    // Images follow the whole directory: with two entries the first starts at 6 + 32 = 38, the
    // second at 38 plus the first one's size.
    const uint64_t imagesStart = 6 + 16ull * count;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 14 * size_t(i);
        const auto image = module.FindResource(ResourceKey(RT_ICON), ResourceKey(ReadLe16(group, entry + 12)));
        // One missing or empty image gives up the whole icon; the limit keeps the offsets within
        // their 32-bit fields.
        if (!image || image->empty() || imagesStart + uint64_t(images.size()) + image->size() > 0x7FFFFFFF) return {};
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
    // Two entries make a group of exactly 34 bytes, while an .ico file needs 38 for its directory
    // alone.
    if (bytes.size() != 6 + 14 * size_t(count)) return IconFromIco(bytes);
    if (!module) return {};
    const QByteArray ico = IcoFromGroup(bytes, *module);
    return IconFromIco({reinterpret_cast<const uint8_t*>(ico.data()), size_t(ico.size())});
}

std::optional<KeyPress> TranslateKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                                          uint32_t scanCode) {
    KeyPress press;
    press.virtualKey = VirtualKeyFor(qtKey, modifiers, scanCode);
    const QList<uint> codePoints = text.toUcs4();
    // Only the first code point counts; toUcs4 has already joined surrogate pairs.
    if (!codePoints.isEmpty() && codePoints.front() <= 0x10FFFF) press.character = codePoints.front();
    if (press.virtualKey == VK_RETURN) press.character = '\r';  // Enter types CR on Windows whatever Qt says
    press.modifiers = {bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & Qt::AltModifier)};
    if (press.virtualKey == 0 && press.character == 0) return std::nullopt;
    return press;
}
