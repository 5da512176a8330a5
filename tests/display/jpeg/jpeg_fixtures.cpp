/*
 * Builds JPEG test data in memory and puts it on disk when a test needs a path. Samples from Flat
 * or Gradient go through EncodeJpeg, and the two With functions then edit the finished bytes, so
 * they can produce files that a compressor would not write. TempFile owns a folder holding the
 * result for as long as the object lives.
 */
#include "tests/display/jpeg/jpeg_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

Samples Flat(int width, int height, std::vector<uint8_t> pixel) {
    // The pixel's length sets the component count, so {128} makes a grey picture and four values a
    // CMYK one.
    Samples s{width, height, int(pixel.size()), {}};
    for (int i = 0; i < width * height; ++i) s.bytes.insert(s.bytes.end(), pixel.begin(), pixel.end());
    return s;
}

Samples Gradient(int width, int height) {
    Samples s{width, height, 3, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.bytes.insert(s.bytes.end(), {uint8_t(x * 7), uint8_t(y * 5), uint8_t((x + y) * 3)});
    return s;
}

std::vector<uint8_t> EncodeJpeg(const Samples& samples, const JpegCoding& coding) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(samples.width);
    cinfo.image_height = JDIMENSION(samples.height);
    cinfo.input_components = samples.components;
    cinfo.in_color_space = samples.components == 1 ? JCS_GRAYSCALE : samples.components == 4 ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space and overwrite the coding settings, so this call stands
    // after the one and before the others.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, coding.quality, TRUE);
    // Without chroma subsampling flat colours come back exactly.
    if (!coding.subsampled)
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (coding.progressive) jpeg_simple_progression(&cinfo);
    cinfo.arith_code = coding.arithmetic ? TRUE : FALSE;
    cinfo.restart_in_rows = coding.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    const size_t rowBytes = size_t(samples.width) * size_t(samples.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(samples.bytes.data()) + cinfo.next_scanline * rowBytes;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer from jpeg_mem_dest is complete only after jpeg_finish_compress and belongs to the
    // caller, so it is copied first and then freed.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
            // After the marker come two length bytes and one precision byte, then the height
            // before the width, high byte first: 8193 is written as 0x20 0x01.
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            return jpeg;
        }
    throw std::runtime_error("no frame header");
}

std::vector<uint8_t> WithFirstScanRepeated(const std::vector<uint8_t>& jpeg, int times) {
    size_t start = 0;
    while (start + 1 < jpeg.size() && !(jpeg[start] == 0xFF && jpeg[start + 1] == 0xDA)) ++start;
    // The scan's data runs to the next marker that is neither a stuffed
    // 0xFF nor a restart.
    size_t end = start + 2 + (size_t(jpeg.at(start + 2)) << 8 | jpeg.at(start + 3));
    while (end + 1 < jpeg.size() && !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 && (jpeg[end + 1] & 0xF8) != 0xD0)) ++end;
    if (end + 1 >= jpeg.size()) throw std::runtime_error("no scan");
    // Takes off the closing end marker so that the copies follow the picture's own scans; the
    // marker is put back after them.
    std::vector<uint8_t> bomb(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < times; ++i) bomb.insert(bomb.end(), jpeg.begin() + long(start), jpeg.begin() + long(end));
    bomb.insert(bomb.end(), {0xFF, 0xD9});
    return bomb;
}

TempFile::TempFile(const std::vector<uint8_t>& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tanzuri-jpeg-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    path_ = folder_ + "/picture.jpg";
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before anyone reads path().
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TempFile::~TempFile() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}
