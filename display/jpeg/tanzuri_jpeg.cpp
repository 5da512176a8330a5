// The C interface: the same decoder as the program's loader. Every buffer
// handed out is recorded with its byte count, so a hand-back is checked
// against the record before a byte of it is read, and a pointer the record
// does not hold (foreign, inside a buffer, handed back already) is refused.
#include "display/jpeg/tanzuri_jpeg.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "display/jpeg/jpeg_decoder.h"
#include "display/jpeg/jpeg_inputs.h"
#include "platform/gdi/create.h"
#include "platform/module/pe_module.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"

// Callers hold only a pointer to this; it owns the module, so deleting it releases the module too.
struct TanzuriModule {
    std::unique_ptr<PeModule> module;
};

namespace {

// The C interface has no loader object to keep them in, so the one progress
// procedure and the last load's message live here, as the interface promises.
TanzuriProgressProc registeredProgress = nullptr;
char loadMessage[JPEG_MESSAGE_SIZE] = {};

// The buffers handed out and not yet handed back, with their byte counts.
// Guarded although the loaders are single-threaded: a caller may well hand
// a buffer back from another thread.
std::mutex handedOutLock;
std::unordered_map<const uint8_t*, size_t> handedOut;

uint8_t* AllocateBuffer(void*, size_t bytes) { return static_cast<uint8_t*>(std::malloc(bytes)); }

// Records the buffer as the caller's; false (the buffer freed) without memory for the record.
bool HandOut(uint8_t* pixels, size_t bytes) {
    try {
        const std::lock_guard lock(handedOutLock);
        handedOut.emplace(pixels, bytes);
        return true;
    } catch (...) {
        std::free(pixels);
        return false;
    }
}

// The byte count of a buffer the caller held, which is then the library's again.
std::optional<size_t> TakeBack(const uint8_t* pixels) {
    const std::lock_guard lock(handedOutLock);
    const auto found = handedOut.find(pixels);
    if (found == handedOut.end()) return std::nullopt;
    const size_t bytes = found->second;
    handedOut.erase(found);
    return bytes;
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
    std::memcpy(loadMessage, job.message[0] ? job.message : job.warning, JPEG_MESSAGE_SIZE);
    if (size && job.headerRead) *size = TanzuriJpegSize{job.width, job.height};
    if (status == JpegStatus::Decoded && HandOut(job.pixels, job.stride * size_t(job.height))) return job.pixels;
    if (status != JpegStatus::Decoded) std::free(job.pixels);
    return nullptr;
}

// Built on the first call that needs the library's own pictures and kept for later ones, so the
// returned reference stays valid between loads.
const Module& OwnPictures() {
    static const ProgramModule program(EmbeddedResources());
    return program;
}

// The struct and its pixels share one malloc block, which is why a single free in
// TanzuriDeleteBitmap releases both. A 2 x 3 picture needs 24 bytes after the struct.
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

TanzuriBitmap* PictureOf(const TanzuriJpegSize* size, const uint8_t* pixels, size_t bytes) {
    if (!size || size->width <= 0 || size->height <= 0 ||
        JpegStride(uint64_t(size->width)) * uint64_t(size->height) != bytes)
        return nullptr;
    try {
        const auto picture = CreateCompatibleDDB(std::span<const uint8_t>(pixels, bytes), size->width, size->height);
        return picture ? NewBitmap(*picture) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// No exception may leave through the C interface.
extern "C" {

TanzuriProgressProc TANZURI_JPEG_CALL TanzuriSetProgressProc(TanzuriProgressProc procedure) {
    registeredProgress = procedure;
    return procedure;
}

uint8_t* TANZURI_JPEG_CALL TanzuriLoadJPGFile(const char* path, TanzuriJpegSize* size) {
    loadMessage[0] = '\0';
    if (!path) return nullptr;
    try {
        const OpenFile file = OpenJpegFile(path);
        if (!file) return nullptr;
        return Decode(JpegInput{file.get(), nullptr, 0}, size);
    } catch (...) {
        return nullptr;
    }
}

uint8_t* TANZURI_JPEG_CALL TanzuriLoadJPGResource(TanzuriModule* module, const char* name, uint32_t length,
                                                  TanzuriJpegSize* size) {
    loadMessage[0] = '\0';
    if (!name) return nullptr;
    try {
        const Module& source = module ? *module->module : OwnPictures();
        auto data = source.FindResource(ResourceKey("JPEG"), ResourceKey(name));
        if (!data || length > data->size()) return nullptr;
        if (length != 0) data = data->first(length);
        return Decode(JpegInput{nullptr, data->data(), data->size()}, size);
    } catch (...) {
        return nullptr;
    }
}

TanzuriBitmap* TANZURI_JPEG_CALL TanzuriCreateCompatibleDDB(TanzuriDrawingContext*, const TanzuriJpegSize* size,
                                                            uint8_t* pixels) {
    const std::optional<size_t> bytes = TakeBack(pixels);
    if (!bytes) return nullptr;
    TanzuriBitmap* bitmap = PictureOf(size, pixels, *bytes);
    std::free(pixels);
    return bitmap;
}

int TanzuriFreePixels(uint8_t* pixels) {
    if (!TakeBack(pixels)) return 0;
    std::free(pixels);
    return 1;
}

const char* TanzuriLoadMessage(void) { return loadMessage; }

TanzuriModule* TanzuriOpenModule(const char* path) {
    if (!path) return nullptr;
    try {
        std::unique_ptr<PeModule> module = PeModule::Open(path);
        if (!module) return nullptr;
        // If new throws, a unique_ptr still owns the module and releases it, and the caller gets
        // null.
        return new TanzuriModule{std::move(module)};
    } catch (...) {
        return nullptr;
    }
}

void TanzuriCloseModule(TanzuriModule* module) { delete module; }

void TanzuriDeleteBitmap(TanzuriBitmap* bitmap) { std::free(bitmap); }

TanzuriProgressProc TANZURI_JPEG_CALL SetProgressProc(TanzuriProgressProc procedure) {
    return TanzuriSetProgressProc(procedure);
}

uint8_t* TANZURI_JPEG_CALL LoadJPGFile(const char* path, TanzuriJpegSize* size) {
    return TanzuriLoadJPGFile(path, size);
}

uint8_t* TANZURI_JPEG_CALL LoadJPGResource(TanzuriModule* module, const char* name, uint32_t length,
                                           TanzuriJpegSize* size) {
    return TanzuriLoadJPGResource(module, name, length, size);
}

TanzuriBitmap* TANZURI_JPEG_CALL CreateCompatibleDDB(TanzuriDrawingContext* context, const TanzuriJpegSize* size,
                                                     uint8_t* pixels) {
    return TanzuriCreateCompatibleDDB(context, size, pixels);
}

}  // extern "C"
