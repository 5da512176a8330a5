#include "display/jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "display/jpeg/swap_red_blue.h"

namespace {

// Our own messages, formatted by the library like its own.
constexpr int kFirstAddonMessage = 1000;
constexpr int kErrPictureTooBig = kFirstAddonMessage;
constexpr int kErrTooManyScans = kFirstAddonMessage + 1;
const char* const kAddonMessages[] = {"Image too big: %u x %u", "Too many scans: more than %u", nullptr};

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so the library's pointer is ours
    jmp_buf escape;
    char* message;
};

[[noreturn]] void ReportDecodeError(j_common_ptr cinfo) {
    ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(err->message, kJpegMessageSize, "%s\n", text);
    std::longjmp(err->escape, 1);
}

// Called as the decoder reads each row of blocks of every scan.
void LimitScans(j_common_ptr cinfo) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decoder->input_scan_number > static_cast<int>(kMaxJpegScans)) ERREXIT1(cinfo, kErrTooManyScans, kMaxJpegScans);
}

const JOCTET kFakeEndOfImage[2] = {0xFF, JPEG_EOI};

void InitMemorySource(j_decompress_ptr) {}
void TermMemorySource(j_decompress_ptr) {}

// Only reached once every byte has been read: the data ended early.
boolean FillMemoryInput(j_decompress_ptr cinfo) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kFakeEndOfImage;
    cinfo->src->bytes_in_buffer = sizeof kFakeEndOfImage;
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
    jpeg_progress_mgr scans{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ReportDecodeError;
    err.pub.addon_message_table = kAddonMessages;
    err.pub.first_addon_message = kFirstAddonMessage;
    err.pub.last_addon_message = kErrTooManyScans;
    err.message = job.message;
    job.message[0] = '\0';
    if (setjmp(err.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::DecoderError;
    }

    jpeg_create_decompress(&cinfo);
    scans.progress_monitor = LimitScans;
    cinfo.progress = &scans;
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

    const uint64_t stride = JpegStride(width);
    if (uint64_t{width} * height > kMaxJpegPixels || stride > INT32_MAX || stride * height > PTRDIFF_MAX ||
        stride * height > SIZE_MAX)
        ERREXIT2(&cinfo, kErrPictureTooBig, width, height);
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
    if (job.progress) job.progress(job.context, kJpegProgressRange, height << 16);

    while (cinfo.output_scanline < height) {
        JSAMPROW row = job.pixels + size_t{cinfo.output_scanline} * job.stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) ERREXIT(&cinfo, JERR_INPUT_EOF);
        SwapRedAndBlue(row, width);
        if (job.progress) job.progress(job.context, kJpegProgressRow, 0);
    }

    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JpegStatus::Decoded;
}
