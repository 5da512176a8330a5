/*
 * Reduces a full-colour picture to palette indices and packs them into a BMP. Quantize keeps one
 * byte a pixel whatever the final depth; WriteIndexedBmp squeezes those to the chosen bits. The
 * whole file is built in memory and handed over in one call, with its offsets worked out before
 * the headers, table and rows are appended, so both must change together.
 */
#include "tools/assets/common/indexed_bitmap.h"

#include "platform/bytes/little_endian.h"
#include "tools/assets/common/output_file.h"

namespace {

// Squared distance is enough, as the results are only compared with each other.
int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

IndexedImage Quantize(const QImage& image, const std::vector<QRgb>& palette) {
    IndexedImage out{image.width(), image.height(), palette, {}};
    out.indices.resize(size_t(image.width()) * size_t(image.height()));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            size_t best = 0;
            // The strict comparison gives a tie to the earlier palette entry.
            for (size_t i = 1; i < palette.size(); ++i)
                if (Distance(pixel, palette[i]) < Distance(pixel, palette[best])) best = i;
            out.indices[size_t(y) * size_t(out.width) + size_t(x)] = uint8_t(best);
        }
    }
    return out;
}

bool WriteIndexedBmp(const QString& path, const IndexedImage& image, int bitsPerPixel) {
    const int colours = 1 << bitsPerPixel;
    if (image.palette.size() > size_t(colours)) return false;
    // Rows are padded to four bytes: 10 pixels at 4 bits are 40 bits, so 8 bytes.
    const int rowBytes = ((image.width * bitsPerPixel + 31) / 32) * 4;
    const uint32_t bitsOffset = 14 + 40 + uint32_t(colours) * 4;
    const uint32_t bitsSize = uint32_t(rowBytes) * uint32_t(image.height);

    std::vector<uint8_t> out = {'B', 'M'};
    AppendLe32(out, bitsOffset + bitsSize);
    AppendLe32(out, 0);
    AppendLe32(out, bitsOffset);
    AppendLe32(out, 40);
    AppendLe32(out, uint32_t(image.width));
    AppendLe32(out, uint32_t(image.height));
    AppendLe16(out, 1);
    AppendLe16(out, uint16_t(bitsPerPixel));
    AppendLe32(out, 0);  // BI_RGB
    AppendLe32(out, bitsSize);
    AppendLe32(out, 2835);  // 72 dpi
    AppendLe32(out, 2835);
    AppendLe32(out, uint32_t(colours));  // the table is always written in full
    AppendLe32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = size_t(i) < image.palette.size() ? image.palette[size_t(i)] : 0;
        out.insert(out.end(), {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0});
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const size_t row = out.size();
        // The new row starts as zeros, which the OR below and the padding rely on.
        out.resize(row + size_t(rowBytes), 0);
        for (int x = 0; x < image.width; ++x) {
            const int index = image.indices[size_t(y) * size_t(image.width) + size_t(x)];
            const int bit = x * bitsPerPixel;
            // The leftmost pixel takes the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
            out[row + size_t(bit / 8)] |= uint8_t(index << (8 - bitsPerPixel - bit % 8));
        }
    }
    return WriteOutputFile(path, out);
}
