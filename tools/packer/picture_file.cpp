/*
 * Turns a picture file into a resource's bytes together with the picture they stand for.
 * ReadPictureFile reads the file up to a size limit and picks a reader by the first bytes. A BMP
 * keeps its own bytes where they still decode alike without the file header, a PNG is rewritten
 * through PackedDib24, and a JPEG is stored unchanged. The three readers share one pixel limit and
 * report failure as text.
 */
#include "tools/packer/picture_file.h"

#include <png.h>

#include <algorithm>
#include <optional>

#include "display/jpeg/jpeg_loader.h"
#include "platform/bytes/little_endian.h"
#include "platform/dib/dib.h"
#include "platform/files/whole_file.h"
#include "platform/gdi/create.h"

namespace {

// The game refuses larger tile pictures; no larger file can hold one.
constexpr size_t MAX_FILE_BYTES = 64 * 1024 * 1024;
// Held in 64 bits so that width times height can be compared without overflow; 4096 by 4096 is
// exactly the limit.
constexpr int64_t MAX_PIXELS = int64_t{16} * 1024 * 1024;
constexpr size_t BMP_FILE_HEADER_SIZE = 14;

bool StartsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool SamePicture(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

std::variant<PictureResource, std::string> FromBmp(const std::vector<uint8_t>& file) {
    std::optional<Picture> picture = DecodeBmpFile(file, MAX_PIXELS);
    if (!picture) return std::string("not a bitmap the game can read");
    // A file whose bits follow its colour table is already a packed bitmap
    // behind its file header; keeping it keeps its palette and depth.
    const std::span<const uint8_t> packed = std::span(file).subspan(BMP_FILE_HEADER_SIZE);
    // The file header holds the offset of the bits, and a packed bitmap has no such field.
    // Decoding again without it shows whether the picture survives: a file with a gap before its
    // bits can come out different and is then rewritten in 24 bits.
    std::optional<Picture> asPacked = DecodeDib(packed, MAX_PIXELS);
    if (asPacked && SamePicture(*asPacked, *picture))
        return PictureResource{std::move(*picture), false, {packed.begin(), packed.end()}};
    std::vector<uint8_t> bytes = PackedDib24(*picture);
    return PictureResource{std::move(*picture), false, std::move(bytes)};
}

std::variant<PictureResource, std::string> FromPng(const std::vector<uint8_t>& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return std::string("not a readable PNG: ") + image.message;
    // Beginning the read has allocated libpng's state, so this early return must free it;
    // png_image_finish_read does so itself.
    if (int64_t(image.width) * image.height > MAX_PIXELS) {
        png_image_free(&image);
        return std::string("larger than any tile set's picture");
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it. No background is passed below, so
    // libpng blends transparent pixels onto the zeroed buffer and they turn black.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return std::string("not a readable PNG: ") + image.message;
    Picture picture = Picture::MakeColor(int32_t(image.width), int32_t(image.height));
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    std::vector<uint8_t> bytes = PackedDib24(picture);
    return PictureResource{std::move(picture), false, std::move(bytes)};
}

std::string OneLine(std::string message) {
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

// Decodes the very bytes the module will hold, so what is checked is what
// the game gets; the size is checked at the header, before any decoding.
std::variant<PictureResource, std::string> FromJpeg(std::vector<uint8_t> file) {
    const JpegLoad load = LoadJPGBytes(file, MAX_PIXELS);
    if (!load.pixels) {
        const std::string message = OneLine(load.error);
        return "not a JPEG the game can read" + (message.empty() ? std::string() : ": " + message);
    }
    // The game would show such a picture completed with grey.
    if (!load.warning.empty()) return "a damaged JPEG: " + OneLine(load.warning);
    std::optional<Picture> picture = CreateCompatibleDDB(load.pixels->bgr, load.pixels->width, load.pixels->height);
    if (!picture) return std::string("not a JPEG the game can read");
    return PictureResource{std::move(*picture), true, std::move(file)};
}

}  // namespace

std::vector<uint8_t> PackedDib24(const Picture& picture) {
    constexpr size_t INFO_SIZE = 40;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const size_t stride = (size_t(picture.width) * 3 + 3) & ~size_t{3};
    // Starts zeroed, which already fills the row padding and the compression field, where zero
    // means uncompressed.
    std::vector<uint8_t> dib(INFO_SIZE + stride * size_t(picture.height));
    WriteLe32(dib, 0, INFO_SIZE);
    WriteLe32(dib, 4, uint32_t(picture.width));
    WriteLe32(dib, 8, uint32_t(picture.height));  // positive: the bottom row first
    WriteLe16(dib, 12, 1);                        // planes
    WriteLe16(dib, 14, 24);
    WriteLe32(dib, 20, uint32_t(stride * size_t(picture.height)));
    for (int32_t y = 0; y < picture.height; ++y) {
        // Turns the rows upside down: with a height of 3, row 0 goes to the third stored row.
        uint8_t* row = &dib[INFO_SIZE + stride * size_t(picture.height - 1 - y)];
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint32_t c = picture.at(x, y);
            // Stored order is blue, green, red, so the pixel's lowest byte is taken as blue.
            row[3 * x] = uint8_t(c);
            row[3 * x + 1] = uint8_t(c >> 8);
            row[3 * x + 2] = uint8_t(c >> 16);
        }
    }
    return dib;
}

std::variant<PictureResource, std::string> ReadPictureFile(const std::filesystem::path& path) {
    // Asks for one byte beyond the limit, so a file of exactly the limit can be told from a larger
    // one without reading all of it.
    std::optional<std::vector<uint8_t>> file = ReadFileHead(path, MAX_FILE_BYTES + 1);
    if (!file) return std::string("cannot be read");
    if (file->size() > MAX_FILE_BYTES) return std::string("larger than any tile set's picture");
    // FromBmp cuts off the file header unchecked, so the length test here has to come first; a
    // shorter "BM" file ends at the last message.
    if (StartsWith(*file, {'B', 'M'}) && file->size() > BMP_FILE_HEADER_SIZE) return FromBmp(*file);
    if (StartsWith(*file, {0x89, 'P', 'N', 'G'})) return FromPng(*file);
    if (StartsWith(*file, {0xFF, 0xD8})) return FromJpeg(std::move(*file));
    return std::string("neither a BMP, a PNG nor a JPEG file");
}
