#include "tools/assets/icons/ico_file.h"

#include <cstdint>
#include <stdexcept>

#include "platform/bytes/little_endian.h"
#include "tools/assets/common/output_file.h"

namespace {

constexpr uint32_t DIRECTORY_HEADER = 6, DIRECTORY_ENTRY = 16, INFO_HEADER = 40;

uint32_t MaskStride(int width) { return (uint32_t(width) + 31) / 32 * 4; }

uint32_t EntrySize(const QImage& image) {
    const uint32_t w = uint32_t(image.width()), h = uint32_t(image.height());
    return INFO_HEADER + w * h * 4 + MaskStride(image.width()) * h;
}

// Header, colour rows and mask rows, both bottom-up; the header's height
// counts the two together.
void AppendEntry(std::vector<uint8_t>& out, const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    AppendLe32(out, INFO_HEADER);
    AppendLe32(out, uint32_t(w));
    AppendLe32(out, uint32_t(h) * 2);
    AppendLe16(out, 1);   // planes
    AppendLe16(out, 32);  // bits per pixel
    AppendLe32(out, 0);   // BI_RGB
    AppendLe32(out, EntrySize(image) - INFO_HEADER);
    AppendLe32(out, 0);
    AppendLe32(out, 0);
    AppendLe32(out, 0);
    AppendLe32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            // A transparent pixel must be black: under a set mask bit, readers
            // without alpha XOR its colour onto the screen.
            const QRgb p = qAlpha(image.pixel(x, y)) ? image.pixel(x, y) : 0;
            out.insert(out.end(), {uint8_t(qBlue(p)), uint8_t(qGreen(p)), uint8_t(qRed(p)), uint8_t(qAlpha(p))});
        }
    // Readers that ignore the alpha channel cut the shape out with the mask:
    // a set bit is a transparent pixel.
    for (int y = h - 1; y >= 0; --y) {
        const size_t row = out.size();
        out.resize(row + MaskStride(w), 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) out[row + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
}

}  // namespace

std::vector<uint8_t> EncodeIco(std::span<const QImage> images) {
    if (images.empty() || images.size() > 0xFFFF) throw std::invalid_argument("an icon needs 1 to 65535 images");
    for (const QImage& image : images)
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            throw std::invalid_argument("icon images are 1 to 256 pixels on a side");

    uint64_t total = DIRECTORY_HEADER + uint64_t(DIRECTORY_ENTRY) * images.size();
    for (const QImage& image : images) total += EntrySize(image);
    if (total > UINT32_MAX) throw std::invalid_argument("icon images too many for 32-bit offsets");

    std::vector<uint8_t> out;
    AppendLe16(out, 0);  // reserved
    AppendLe16(out, 1);  // an icon, not a cursor
    AppendLe16(out, uint16_t(images.size()));
    uint32_t offset = DIRECTORY_HEADER + DIRECTORY_ENTRY * uint32_t(images.size());
    for (const QImage& image : images) {
        out.push_back(uint8_t(image.width()));  // 256 is written as 0
        out.push_back(uint8_t(image.height()));
        out.push_back(0);    // no palette
        out.push_back(0);    // reserved
        AppendLe16(out, 1);  // planes
        AppendLe16(out, 32);
        AppendLe32(out, EntrySize(image));
        AppendLe32(out, offset);
        offset += EntrySize(image);
    }
    for (const QImage& image : images) AppendEntry(out, image);
    return out;
}

bool WriteIco(const QString& path, std::span<const QImage> images) { return WriteOutputFile(path, EncodeIco(images)); }
