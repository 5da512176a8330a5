/*
 * Turns a full-colour picture into palette indices and writes those indices as an uncompressed
 * BMP. Quantize keeps its indices top row first, one byte per pixel whatever the final depth;
 * WriteIndexedBmp packs them into bits and reverses the row order. The whole file is built in
 * memory before anything is opened, so a palette that is too large leaves the disk untouched.
 */
#include "tools/assets/common/indexed_bitmap.h"

#include <QFile>
#include <QSaveFile>

#include "tools/assets/common/little_endian.h"

namespace {

// Squared distance is enough for ranking and avoids a root; the largest value, 3 * 255 * 255 =
// 195075, fits an int.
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
            // Starting from entry 0 with a strict comparison lets the lowest index win a tie. The
            // index is stored in one byte, so the palette must not exceed 256 entries.
            size_t best = 0;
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
    // BMP rows are padded to whole 32-bit words: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8
    // bytes.
    const int rowBytes = ((image.width * bitsPerPixel + 31) / 32) * 4;
    const uint32_t bitsOffset = 14 + 40 + uint32_t(colours) * 4;
    const uint32_t bitsSize = uint32_t(rowBytes) * uint32_t(image.height);

    QByteArray out;
    out.append("BM");
    Put32(out, bitsOffset + bitsSize);
    Put32(out, 0);
    Put32(out, bitsOffset);
    Put32(out, 40);
    Put32(out, uint32_t(image.width));
    Put32(out, uint32_t(image.height));
    Put16(out, 1);
    Put16(out, uint16_t(bitsPerPixel));
    Put32(out, 0);  // BI_RGB
    Put32(out, bitsSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, uint32_t(colours));  // the table is always written in full
    Put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = size_t(i) < image.palette.size() ? image.palette[size_t(i)] : 0;
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = image.height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width; ++x) {
            const int index = image.indices[size_t(y) * size_t(image.width) + size_t(x)];
            const int bit = x * bitsPerPixel;
            // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0, sharing byte 0; an index wider than bitsPerPixel would spill into its neighbour.
            row[bit / 8] = char(uchar(row[bit / 8]) | index << (8 - bitsPerPixel - bit % 8));
        }
        out.append(row);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(out);
    // QSaveFile remembers a failed write, so commit reports it too and leaves an existing file as
    // it was.
    return file.commit();
}
