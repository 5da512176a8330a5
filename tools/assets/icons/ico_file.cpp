#include "tools/assets/icons/ico_file.h"

#include <QSaveFile>

#include <cstdint>
#include <stdexcept>

#include "tools/assets/common/little_endian.h"

namespace {

constexpr uint32_t kDirectoryHeader = 6, kDirectoryEntry = 16, kInfoHeader = 40;

uint32_t MaskStride(int width) { return (uint32_t(width) + 31) / 32 * 4; }

uint32_t EntrySize(const QImage& image) {
    const uint32_t w = uint32_t(image.width()), h = uint32_t(image.height());
    return kInfoHeader + w * h * 4 + MaskStride(image.width()) * h;
}

// Header, colour rows and mask rows, both bottom-up; the header's height
// counts the two together.
QByteArray EncodeEntry(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    QByteArray out;
    Put32(out, kInfoHeader);
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(h) * 2);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, 0);   // BI_RGB
    Put32(out, EntrySize(image) - kInfoHeader);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            // A transparent pixel must be black: under a set mask bit, readers
            // without alpha XOR its colour onto the screen.
            const QRgb p = qAlpha(image.pixel(x, y)) ? image.pixel(x, y) : 0;
            Put8(out, uint32_t(qBlue(p)));
            Put8(out, uint32_t(qGreen(p)));
            Put8(out, uint32_t(qRed(p)));
            Put8(out, uint32_t(qAlpha(p)));
        }
    // Readers that ignore the alpha channel cut the shape out with the mask:
    // a set bit is a transparent pixel.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(int(MaskStride(w)), '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) row[x / 8] = char(uchar(row[x / 8]) | 0x80 >> (x % 8));
        out.append(row);
    }
    return out;
}

}  // namespace

QByteArray EncodeIco(std::span<const QImage> images) {
    if (images.empty() || images.size() > 0xFFFF) throw std::invalid_argument("an icon needs 1 to 65535 images");
    for (const QImage& image : images)
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            throw std::invalid_argument("icon images are 1 to 256 pixels on a side");

    uint64_t total = kDirectoryHeader + uint64_t(kDirectoryEntry) * images.size();
    for (const QImage& image : images) total += EntrySize(image);
    if (total > UINT32_MAX) throw std::invalid_argument("icon images too many for 32-bit offsets");

    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, uint32_t(images.size()));
    uint32_t offset = kDirectoryHeader + kDirectoryEntry * uint32_t(images.size());
    for (const QImage& image : images) {
        Put8(out, uint32_t(image.width()) & 0xFF);  // 256 is written as 0
        Put8(out, uint32_t(image.height()) & 0xFF);
        Put8(out, 0);   // no palette
        Put8(out, 0);   // reserved
        Put16(out, 1);  // planes
        Put16(out, 32);
        Put32(out, EntrySize(image));
        Put32(out, offset);
        offset += EntrySize(image);
    }
    for (const QImage& image : images) out.append(EncodeEntry(image));
    return out;
}

bool WriteIco(const QString& path, std::span<const QImage> images) {
    const QByteArray bytes = EncodeIco(images);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}
