// The C interface: the same decoder as the program's loader, with buffers
// from malloc that carry their own byte count, so CreateCompatibleDDB can
// check a caller's size pair against the buffer before reading it.
#include "display/jpeg/tanzuri_jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include "display/jpeg/jpeg_decoder.h"
#include "display/jpeg/jpeg_inputs.h"
#include "platform/gdi/create.h"
#include "platform/module/pe_module.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"

struct TanzuriModule {
    std::unique_ptr<PeModule> module;
};

namespace {

// The C interface has no loader object to keep it in, so the one progress
// procedure lives here, as the interface promises.
TanzuriProgressProc registeredProgress = nullptr;

// In front of every buffer we hand out; 16 bytes keep the pixels aligned.
struct BufferHeader {
    uint64_t bytes;
    uint64_t mark;
};
constexpr uint64_t BUFFER_MARK = 0x4A50454754414E5A;  // "ZNATGEPJ"

uint8_t* AllocateBuffer(void*, size_t bytes) {
    if (bytes > SIZE_MAX - sizeof(BufferHeader)) return nullptr;
    auto* header = static_cast<BufferHeader*>(std::malloc(sizeof(BufferHeader) + bytes));
    if (!header) return nullptr;
    header->bytes = bytes;
    header->mark = BUFFER_MARK;
    return reinterpret_cast<uint8_t*>(header + 1);
}

BufferHeader* HeaderOf(uint8_t* pixels) { return reinterpret_cast<BufferHeader*>(pixels) - 1; }

void FreeBuffer(uint8_t* pixels) {
    if (!pixels) return;
    BufferHeader* header = HeaderOf(pixels);
    header->mark = 0;  // a second hand-over is then refused rather than freed twice
    std::free(header);
}

void ForwardProgress(void* context, uint32_t code, uint32_t value) {
    (*static_cast<TanzuriProgressProc*>(context))(code, value);
}

uint8_t* Decode(JpegInput input, TanzuriJpegSize* size) {
    TanzuriProgressProc progress = registeredProgress;
    JpegDecode job;
    job.input = input;
    job.allocate = AllocateBuffer;
    job.progress = progress ? ForwardProgress : nullptr;
    job.context = &progress;
    const JpegStatus status = DecodeJpeg(job);
    if (size && job.headerRead) *size = TanzuriJpegSize{job.width, job.height};
    if (status == JpegStatus::Decoded) return job.pixels;
    if (status == JpegStatus::DecoderError) std::fputs(job.message, stderr);
    FreeBuffer(job.pixels);
    return nullptr;
}

const Module& OwnPictures() {
    static const ProgramModule program(EmbeddedResources());
    return program;
}

TanzuriBitmap* NewBitmap(const Picture& picture) {
    const size_t count = picture.pixels.size();
    auto* bitmap = static_cast<TanzuriBitmap*>(std::malloc(sizeof(TanzuriBitmap) + count * sizeof(uint32_t)));
    if (!bitmap) return nullptr;
    bitmap->width = picture.width;
    bitmap->height = picture.height;
    bitmap->pixels = reinterpret_cast<uint32_t*>(bitmap + 1);
    std::memcpy(bitmap->pixels, picture.pixels.data(), count * sizeof(uint32_t));
    return bitmap;
}

}  // namespace

// No exception may leave through the C interface.
extern "C" {

TanzuriProgressProc TANZURI_JPEG_CALL SetProgressProc(TanzuriProgressProc procedure) {
    registeredProgress = procedure;
    return procedure;
}

uint8_t* TANZURI_JPEG_CALL LoadJPGFile(const char* path, TanzuriJpegSize* size) {
    if (!path) return nullptr;
    try {
        const OpenFile file = OpenJpegFile(path);
        if (!file) return nullptr;
        return Decode(JpegInput{file.get(), nullptr, 0}, size);
    } catch (...) {
        return nullptr;
    }
}

uint8_t* TANZURI_JPEG_CALL LoadJPGResource(TanzuriModule* module, const char* name, uint32_t length,
                                           TanzuriJpegSize* size) {
    if (!name) return nullptr;
    try {
        const Module& source = module ? *module->module : OwnPictures();
        const auto data = FindJpegResource(source, name, length);
        if (!data) return nullptr;
        return Decode(JpegInput{nullptr, data->data(), data->size()}, size);
    } catch (...) {
        return nullptr;
    }
}

TanzuriBitmap* TANZURI_JPEG_CALL CreateCompatibleDDB(TanzuriDrawingContext*, const TanzuriJpegSize* size,
                                                     uint8_t* pixels) {
    TanzuriBitmap* bitmap = nullptr;
    if (size && pixels && HeaderOf(pixels)->mark == BUFFER_MARK && size->width > 0 && size->height > 0 &&
        JpegStride(uint64_t(size->width)) * uint64_t(size->height) == HeaderOf(pixels)->bytes) {
        try {
            const auto picture = CreateCompatibleDDB(std::span<const uint8_t>(pixels, size_t(HeaderOf(pixels)->bytes)),
                                                     size->width, size->height);
            if (picture) bitmap = NewBitmap(*picture);
        } catch (...) {
            bitmap = nullptr;
        }
    }
    FreeBuffer(pixels);
    return bitmap;
}

TanzuriModule* TanzuriOpenModule(const char* path) {
    if (!path) return nullptr;
    try {
        std::unique_ptr<PeModule> module = PeModule::Open(path);
        if (!module) return nullptr;
        return new TanzuriModule{std::move(module)};
    } catch (...) {
        return nullptr;
    }
}

void TanzuriCloseModule(TanzuriModule* module) { delete module; }

void TanzuriDeleteBitmap(TanzuriBitmap* bitmap) { std::free(bitmap); }

}  // extern "C"
