#include "display/jpeg/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "display/jpeg/swap_red_blue.h"
#include "platform/gdi/create.h"

namespace {

// Our own messages, formatted by the library like its own.
constexpr int FIRST_ADDON_MESSAGE = 1000;
constexpr int ERR_PICTURE_TOO_BIG = FIRST_ADDON_MESSAGE;
constexpr int ERR_TOO_MANY_SCANS = FIRST_ADDON_MESSAGE + 1;
constexpr int ERR_DECODE_TOO_BIG = FIRST_ADDON_MESSAGE + 2;
constexpr int ERR_SIDE_TOO_LONG = FIRST_ADDON_MESSAGE + 3;
constexpr int ERR_SCANS_TOO_LONG = FIRST_ADDON_MESSAGE + 4;
const char* const ADDON_MESSAGES[] = {"Image too big: %u x %u, more than %u pixels",
                                      "Too many scans: more than %u",
                                      "Image too big: %u x %u, decoding it needs more than 512 MiB",
                                      "Image too big: %u x %u, a side longer than 32768 pixels",
                                      "Too many scans for an image of %u x %u",
                                      nullptr};
static_assert(MAX_JPEG_PIXELS <= INT32_MAX && MAX_JPEG_DECODE_BYTES == uint64_t{512} << 20 && kMaxPictureSide == 32768);
// Whatever is decoded can be made a picture to draw.
static_assert(MAX_JPEG_PIXELS <= kMaxPicturePixels);

// Room beside the counted buffers for the library's own small ones.
constexpr uint64_t DECODER_WORKING_BYTES = uint64_t{16} << 20;

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so the library's pointer is ours
    jmp_buf escape;
    char* message;
    char* warning;
};

[[noreturn]] void ReportDecodeError(j_common_ptr cinfo) {
    ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    // The memory limit, should the count below ever fall short of the
    // library's own, is told as the same limit.
    if (err->pub.msg_code == JERR_NO_BACKING_STORE || err->pub.msg_code == JERR_OUT_OF_MEMORY) {
        const auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
        err->pub.msg_code = ERR_DECODE_TOO_BIG;
        err->pub.msg_parm.i[0] = static_cast<int>(decoder->image_width);
        err->pub.msg_parm.i[1] = static_cast<int>(decoder->image_height);
    }
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(err->message, JPEG_MESSAGE_SIZE, "%s\n", text);
    std::longjmp(err->escape, 1);
}

// Replaces the library's output of warnings to standard error: the first
// is kept for the caller, trace messages are dropped as at trace level 0.
void KeepFirstWarning(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (err->pub.num_warnings++ > 0) return;
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(err->warning, JPEG_MESSAGE_SIZE, "%s\n", text);
}

struct ScanLimit {
    jpeg_progress_mgr pub;  // first, so the library's pointer is ours
    int scan = 0;           // the last one counted
    uint64_t blocks = 0;    // walked by the scans counted
};

// Called as the decoder reads each row of blocks of every scan.
void LimitScans(j_common_ptr cinfo) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
    if (decoder->input_scan_number == limit->scan) return;
    limit->scan = decoder->input_scan_number;
    if (limit->scan > static_cast<int>(MAX_JPEG_SCANS)) ERREXIT1(cinfo, ERR_TOO_MANY_SCANS, MAX_JPEG_SCANS);
    for (int c = 0; c < decoder->comps_in_scan; ++c)
        limit->blocks +=
            uint64_t{decoder->cur_comp_info[c]->width_in_blocks} * decoder->cur_comp_info[c]->height_in_blocks;
    if (limit->blocks > MAX_JPEG_SCAN_BLOCKS)
        ERREXIT2(cinfo, ERR_SCANS_TOO_LONG, decoder->image_width, decoder->image_height);
}

uint64_t RoundUp(uint64_t value, uint64_t step) { return (value + step - 1) / step * step; }

// The buffer the library keeps of the whole picture when it comes in several
// scans (progressive ones always): 64 coefficients of 2 bytes a block.
uint64_t CoefficientBytes(j_decompress_ptr cinfo) {
    if (!jpeg_has_multiple_scans(cinfo)) return 0;
    uint64_t bytes = 0;
    for (int c = 0; c < cinfo->num_components; ++c) {
        const jpeg_component_info& component = cinfo->comp_info[c];
        bytes += RoundUp(component.width_in_blocks, static_cast<uint64_t>(component.h_samp_factor)) *
                 RoundUp(component.height_in_blocks, static_cast<uint64_t>(component.v_samp_factor)) * sizeof(JBLOCK);
    }
    return bytes;
}

const JOCTET FAKE_END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

void InitMemorySource(j_decompress_ptr) {}
void TermMemorySource(j_decompress_ptr) {}

// Only reached once every byte has been read: the data ended early.
boolean FillMemoryInput(j_decompress_ptr cinfo) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = FAKE_END_OF_IMAGE;
    cinfo->src->bytes_in_buffer = sizeof FAKE_END_OF_IMAGE;
    return TRUE;
}

void SkipMemoryInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if (static_cast<unsigned long>(count) >= src->bytes_in_buffer) {
        FillMemoryInput(cinfo);
        return;
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

void AttachMemorySource(jpeg_decompress_struct& cinfo, jpeg_source_mgr& source, const uint8_t* data, size_t size) {
    source.init_source = InitMemorySource;
    source.fill_input_buffer = FillMemoryInput;
    source.skip_input_data = SkipMemoryInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermMemorySource;
    source.next_input_byte = data;
    source.bytes_in_buffer = size;
    cinfo.src = &source;
}

}  // namespace

// Nothing with a destructor may live in this frame: longjmp leaves it from
// inside the library.
JpegStatus DecodeJpeg(JpegDecode& job) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_source_mgr memory;
    ScanLimit scans{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ReportDecodeError;
    err.pub.emit_message = KeepFirstWarning;
    err.pub.addon_message_table = ADDON_MESSAGES;
    err.pub.first_addon_message = FIRST_ADDON_MESSAGE;
    err.pub.last_addon_message = ERR_SCANS_TOO_LONG;
    err.message = job.message;
    err.warning = job.warning;
    job.message[0] = '\0';
    job.warning[0] = '\0';
    if (setjmp(err.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::DecoderError;
    }

    jpeg_create_decompress(&cinfo);
    scans.pub.progress_monitor = LimitScans;
    cinfo.progress = &scans.pub;
    if (job.input.file)
        jpeg_stdio_src(&cinfo, job.input.file);
    else
        AttachMemorySource(cinfo, memory, job.input.data, job.input.size);

    jpeg_read_header(&cinfo, TRUE);
    const uint32_t width = cinfo.image_width;
    const uint32_t height = cinfo.image_height;
    job.width = static_cast<int32_t>(width);
    job.height = static_cast<int32_t>(height);
    job.headerRead = true;

    // Every limit is checked here, once, before any buffer is allocated.
    const uint64_t stride = JpegStride(width);
    if (width > kMaxPictureSide || height > kMaxPictureSide) ERREXIT2(&cinfo, ERR_SIDE_TOO_LONG, width, height);
    const uint64_t maxPixels = std::min(job.maxPixels, MAX_JPEG_PIXELS);
    if (uint64_t{width} * height > maxPixels)
        ERREXIT3(&cinfo, ERR_PICTURE_TOO_BIG, width, height, static_cast<int>(maxPixels));
    const uint64_t rowBytes = stride * height;
    if (rowBytes + CoefficientBytes(&cinfo) > MAX_JPEG_DECODE_BYTES)
        ERREXIT2(&cinfo, ERR_DECODE_TOO_BIG, width, height);
    cinfo.mem->max_memory_to_use = static_cast<long>(MAX_JPEG_DECODE_BYTES - rowBytes + DECODER_WORKING_BYTES);
    job.stride = static_cast<size_t>(stride);
    job.pixels = job.allocate(job.context, job.stride * height);
    if (!job.pixels) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::NoMemory;
    }

    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The library converts to three components or fails; a scaled or odd
    // result would not fit the buffer.
    if (cinfo.output_components != 3 || cinfo.output_width != width || cinfo.output_height != height)
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    if (job.progress) job.progress(job.context, JPEG_PROGRESS_RANGE, height << 16);

    while (cinfo.output_scanline < height) {
        JSAMPROW row = job.pixels + size_t{cinfo.output_scanline} * job.stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) ERREXIT(&cinfo, JERR_INPUT_EOF);
        SwapRedAndBlue(row, width);
        if (job.progress) job.progress(job.context, JPEG_PROGRESS_ROW, 0);
    }

    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JpegStatus::Decoded;
}
