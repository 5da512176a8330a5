#include "tools/assets/media/exact_jpeg.h"

#include <jpeglib.h>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t SEGMENT_OVERHEAD = 4;         // marker and length field
constexpr size_t MAX_SEGMENT_PAYLOAD = 65533;  // the length field counts itself
constexpr size_t MAX_SEGMENT = SEGMENT_OVERHEAD + MAX_SEGMENT_PAYLOAD;

void AppendComment(QByteArray& out, size_t segmentSize) {
    const size_t length = segmentSize - 2;
    out.append(char(0xFF));
    out.append(char(0xFE));
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    static const char TEXT[] = "Velmora Tanzuri Solitaire ";
    for (size_t i = 0; i < segmentSize - SEGMENT_OVERHEAD; ++i) out.append(TEXT[i % (sizeof TEXT - 1)]);
}

// A baseline JPEG at the given quality, no padding.
QByteArray EncodeJpeg(const QImage& image, ChromaSampling sampling, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;  // still baseline, only better Huffman tables
    cinfo.dct_method = JDCT_ISLOW;
    const int lumaFactor = sampling == ChromaSampling::Half420 ? 2 : 1;
    cinfo.comp_info[0].h_samp_factor = lumaFactor;
    cinfo.comp_info[0].v_samp_factor = lumaFactor;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(bufferSize));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// The bytes with comment segments (padding bytes in all) inserted after SOI.
// padding must be 0 or at least 4: a comment segment is never smaller.
QByteArray PadAfterStartOfImage(const QByteArray& jpeg, size_t padding) {
    if (padding == 0) return jpeg;
    QByteArray out = jpeg.left(2);
    // Spread the padding evenly so that no segment falls below the minimum.
    const size_t segments = (padding + MAX_SEGMENT - 1) / MAX_SEGMENT;
    for (size_t i = 0; i < segments; ++i) AppendComment(out, padding / segments + (i < padding % segments ? 1 : 0));
    out.append(jpeg.mid(2));
    return out;
}

}  // namespace

std::optional<ExactJpeg> EncodeExactJpeg(const QImage& image, ChromaSampling sampling, size_t targetSize) {
    for (int quality = 100; quality >= 1; --quality) {
        const QByteArray encoded = EncodeJpeg(image, sampling, quality);
        const size_t size = size_t(encoded.size());
        if (size > targetSize) continue;
        const size_t padding = targetSize - size;
        if (padding != 0 && padding < SEGMENT_OVERHEAD) continue;  // cannot be padded
        return ExactJpeg{PadAfterStartOfImage(encoded, padding), quality, padding};
    }
    return std::nullopt;
}
