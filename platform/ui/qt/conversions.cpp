/*
 * Turns the program's texts, rectangles, pictures, icon bytes, window styles and pixel ratio into
 * Qt's types, and texts and rectangles back again. The functions share no state and need no order
 * of calls. Pictures and icon bytes that can't be used give a null result, which a caller finds
 * with isNull().
 */
#include "platform/ui/qt/conversions.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "platform/bytes/little_endian.h"
#include "platform/templates/styles.h"
#include "platform/ui/density.h"

// QRect::right() is the last column inside, one less than our right edge: left 10 and width 5 give
// 15 here, where right() says 14.
Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QRect ToQRect(const Rect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QString WithoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps over the ampersand and copies whatever follows: "&Save" gives "Save", "A&&B" gives
        // "A&B", and a lone "&" at the end is dropped.
        if (text[i] == u'&' && ++i == text.size()) break;
        out.append(text[i]);
    }
    return out;
}

QImage ToImage(const Picture& picture, std::optional<uint32_t> transparent) {
    if (!picture.IsWellFormed() || picture.width == 0 || picture.height == 0) return {};
    QImage image(picture.width, picture.height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int32_t y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < picture.width; ++x) {
            uint32_t pixel = picture.at(x, y);
            if (picture.format == PictureFormat::Mono) pixel = pixel ? 0xFFFFFF : 0x000000;
            pixel &= 0xFFFFFF;
            // The top byte was cleared above, so only colours are compared. A match becomes 0,
            // fully transparent; other pixels get the 0xFF alpha that both formats need to show
            // them solid.
            row[x] = transparent && pixel == (*transparent & 0xFFFFFF) ? 0 : (0xFF000000u | pixel);
        }
    }
    return image;
}

QIcon IconFromIco(std::span<const uint8_t> ico) {
    // The directory's entries must point inside the file before Qt reads them.
    if (ico.size() < 6 || ReadLe16(ico, 0) != 0 || ReadLe16(ico, 2) != 1) return {};
    const uint16_t count = ReadLe16(ico, 4);
    if (count == 0 || ico.size() < 6 + 16 * size_t(count)) return {};
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * size_t(i);
        // Offset plus size is summed in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits
        // and pass.
        if (uint64_t(ReadLe32(ico, entry + 12)) + ReadLe32(ico, entry + 8) > ico.size()) return {};
    }
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(ico.data()), qsizetype(ico.size()));
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (uint16_t i = 0; i < count; ++i) {
        const QImage image = reader.read();
        if (image.isNull()) break;
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage()) break;
    }
    return icon;
}

Qt::WindowFlags DialogFrameFlags(uint32_t style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, so both must be set; a border alone stays frameless.
    if ((style & WS_CAPTION) != WS_CAPTION) return flags | Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

int32_t DpiForRatio(qreal ratio) {
    // A ratio of 1.25 gives 120. Clamping before the cast keeps the result between 1 and 64 times
    // kScreenDpi.
    return int32_t(std::clamp<qreal>(std::round(ratio * kScreenDpi), 1, kScreenDpi * 64));
}
