// The icon writer against Qt's own ico reader, and the parts of the format
// that reader does not look at: the directory's 256 and the AND mask.
#include "tools/assets/icons/ico_file.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/bytes/little_endian.h"

namespace {

// No two pixels alike, rows and columns told apart, a transparent corner
// and a half-transparent pixel.
QImage Pattern(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // Red is the column and green the row, so swapped axes or flipped rows show up at once: pixel
    // (3, 5) is red 3, green 5, blue 36.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.setPixel(x, y, qRgba(x % 256, y % 256, (x * 7 + y * 3) % 256, 255));
    // This pixel is already black, so the encoder's blackening of transparent pixels does not
    // change it and an exact comparison still holds.
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(size - 1, 1, qRgba(10, 20, 30, 128));
    return image;
}

// A file that Qt cannot decode gives a shorter or empty vector, not an error, so a caller has to
// check the count before indexing.
std::vector<QImage> Decode(const std::vector<uint8_t>& bytes) {
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    for (QImage image; reader.read(&image);) {
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
        if (!reader.jumpToNextImage()) break;
    }
    return images;
}

TEST(IcoFile, QtReadsBackEveryImagePixelForPixel) {
    const std::vector<QImage> images = {Pattern(16), Pattern(32), Pattern(48)};
    const std::vector<QImage> decoded = Decode(EncodeIco(images));
    // Asserted, not merely expected, because the loop indexes decoded by the positions of images.
    ASSERT_EQ(decoded.size(), images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        ASSERT_EQ(decoded[i].size(), images[i].size()) << "image " << i;
        for (int y = 0; y < images[i].height(); ++y)
            for (int x = 0; x < images[i].width(); ++x)
                ASSERT_EQ(decoded[i].pixel(x, y), images[i].pixel(x, y)) << "image " << i << " at " << x << ", " << y;
    }
}

TEST(IcoFile, MaskMarksExactlyTheTransparentPixelsAndTheDirectoryWrites256AsZero) {
    const std::vector<QImage> images = {Pattern(256)};
    const std::vector<uint8_t> ico = EncodeIco(images);
    // 22 bytes are the 6-byte header and a single 16-byte directory entry, which the reads below
    // rely on.
    ASSERT_GE(ico.size(), 22u);
    EXPECT_EQ(ico[6], 0) << "width";
    EXPECT_EQ(ico[7], 0) << "height";
    // The data offset is the last field of the entry: 6 for the header plus 12 into the entry is
    // 18.
    const size_t offset = ReadLe32(ico, 18);
    const size_t mask = offset + 40 + 256 * 256 * 4, stride = 32;  // 256 bits a row
    ASSERT_EQ(ico.size(), mask + stride * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const size_t row = mask + size_t(255 - y) * stride;  // bottom-up
            // The leftmost pixel is the highest bit: x = 10 is tested in byte 1 against 0x20.
            const bool set = ico[row + size_t(x / 8)] & (0x80 >> (x % 8));
            // Only full transparency sets the bit; the pixel with alpha 128 must stay clear in the
            // mask.
            ASSERT_EQ(set, qAlpha(images[0].pixel(x, y)) == 0) << x << ", " << y;
        }
}

TEST(IcoFile, RefusesWhatTheDirectoryCannotDescribe) {
    // A side is stored in one byte, so 257 would read back as 1 and 300 as 44. The third case puts
    // a good image first, to show that later images are checked too.
    const std::vector<std::vector<QImage>> refused = {
        {},
        {QImage()},
        {Pattern(16), QImage(257, 16, QImage::Format_ARGB32)},
        {QImage(16, 300, QImage::Format_ARGB32)},
    };
    for (const std::vector<QImage>& images : refused)
        EXPECT_THROW(EncodeIco(images), std::invalid_argument) << images.size() << " images";
}

}  // namespace
