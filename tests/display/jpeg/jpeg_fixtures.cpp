#include "tests/display/jpeg/jpeg_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

Samples Flat(int width, int height, std::vector<uint8_t> pixel) {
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
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

TempFile::TempFile(const std::vector<uint8_t>& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tanzuri-jpeg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    path_ = folder_ + "/picture.jpg";
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
