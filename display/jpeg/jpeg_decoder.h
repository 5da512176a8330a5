// The decoder underneath both loaders: one JPEG from a file or from memory
// into top-down rows of blue, green, red. libjpeg reports fatal errors with
// longjmp, so this layer is plain data and plain functions; the loaders put
// their C++ objects around it, never inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Larger pictures are refused before any buffer is allocated: the frame is
// screen-sized, so such a picture is an attack or an accident. Sides are
// held to the drawing layer's kMaxPictureSide, so every picture decoded can
// be drawn.
constexpr uint64_t MAX_JPEG_PIXELS = uint64_t{64} << 20;
// What one decode may hold at once: the rows it gives and, for a picture in
// several scans, the library's buffer of every block's coefficients (up to
// 6 bytes a pixel). So a load never needs much more than twice the 4-byte
// picture made of it, and a small file never claims more than this.
constexpr uint64_t MAX_JPEG_DECODE_BYTES = uint64_t{512} << 20;

// Far above any real picture (a progressive one has about ten); a crafted
// file repeats scans so that each makes the decoder walk the whole picture.
constexpr uint32_t MAX_JPEG_SCANS = 100;
// The blocks all scans together may walk: a dozen scans of the largest
// picture, a hundred of one up to 10 megapixels. So no scan bomb within the
// other limits takes the decoder much more than a second.
constexpr uint64_t MAX_JPEG_SCAN_BLOCKS = uint64_t{16} << 20;

// Room for the library's longest message, "\n" and the terminator.
constexpr size_t JPEG_MESSAGE_SIZE = 256;

struct JpegInput {
    FILE* file = nullptr;           // read through libjpeg's own file source, or
    const uint8_t* data = nullptr;  // read in place (never copied) when file is null
    size_t size = 0;
};

// Asked once, after the header, for stride * height bytes; null for no memory.
using JpegAllocate = uint8_t* (*)(void* context, size_t bytes);
using JpegProgress = void (*)(void* context, uint32_t code, uint32_t value);

constexpr uint32_t JPEG_PROGRESS_RANGE = 256;
constexpr uint32_t JPEG_PROGRESS_ROW = 257;

struct JpegDecode {
    JpegInput input;
    JpegAllocate allocate = nullptr;
    JpegProgress progress = nullptr;  // null: no one is told
    void* context = nullptr;
    // A caller may hold pictures to fewer pixels; refused at the header.
    uint64_t maxPixels = MAX_JPEG_PIXELS;

    // Set once the header has been read, kept when a later step fails.
    bool headerRead = false;
    int32_t width = 0;
    int32_t height = 0;
    size_t stride = 0;
    uint8_t* pixels = nullptr;             // what allocate gave; the caller owns it in every outcome
    char message[JPEG_MESSAGE_SIZE] = {};  // a decoder error's text, ending in "\n"
    // The first warning (data that ended early or is corrupt), ending in
    // "\n"; the picture is completed as the library completes it. The
    // decoder itself writes nothing anywhere.
    char warning[JPEG_MESSAGE_SIZE] = {};
};

enum class JpegStatus { Decoded, DecoderError, NoMemory };

// 3 bytes a pixel, rows rounded up to a multiple of 4 bytes.
constexpr uint64_t JpegStride(uint64_t width) { return (3 * width + 3) & ~uint64_t{3}; }

JpegStatus DecodeJpeg(JpegDecode& job);
