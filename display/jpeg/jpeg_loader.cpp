/*
 * Decodes JPEGs from files, module resources or bytes in memory into pixel vectors. Each load
 * function hands its input to Decode, which runs DecodeJpeg with plain callbacks that reach the
 * vector and the progress procedure through one context pointer. Loads that take a JpegLoader
 * report progress and print warnings; LoadJPGBytes does neither and only returns the warning.
 */
#include "display/jpeg/jpeg_loader.h"

#include <cstdio>
#include <new>
#include <utility>

#include "display/jpeg/jpeg_decoder.h"
#include "display/jpeg/jpeg_inputs.h"

// ForwardProgress passes the decoder's codes on unchanged, so both pairs must agree.
static_assert(PROGRESS_RANGE == JPEG_PROGRESS_RANGE && PROGRESS_ROW == JPEG_PROGRESS_ROW);

namespace {

struct VectorSink {
    std::vector<uint8_t>* bytes;
    const ProgressProcedure* progress;
};

// Turns a failed allocation into null, which DecodeJpeg reports as NoMemory.
uint8_t* GrowVector(void* context, size_t size) {
    auto* sink = static_cast<VectorSink*>(context);
    try {
        sink->bytes->resize(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return sink->bytes->data();
}

void ForwardProgress(void* context, uint32_t code, uint32_t value) {
    (*static_cast<VectorSink*>(context)->progress)(code, value);
}

JpegLoad Decode(JpegInput input, const ProgressProcedure& progress, uint64_t maxPixels) {
    JpegPixels pixels;
    VectorSink sink{&pixels.bgr, &progress};
    JpegDecode job;
    job.input = input;
    job.allocate = GrowVector;
    // An empty procedure installs no callback, so ForwardProgress is not left to call an empty
    // one.
    job.progress = progress ? ForwardProgress : nullptr;
    job.context = &sink;
    job.maxPixels = maxPixels;
    switch (DecodeJpeg(job)) {
        case JpegStatus::Decoded:
            pixels.width = job.width;
            pixels.height = job.height;
            return {std::move(pixels), {}, job.warning};
        case JpegStatus::DecoderError: return {std::nullopt, job.message, job.warning};
        case JpegStatus::NoMemory: break;
    }
    // Running out of memory gives the same empty load as an input that cannot be opened or found.
    return {};
}

// The program's own loads leave a warning where libjpeg itself puts it.
JpegLoad WithWarningShown(JpegLoad load) {
    if (!load.warning.empty()) std::fputs(load.warning.c_str(), stderr);
    return load;
}

}  // namespace

ProgressProcedure SetProgressProc(JpegLoader& loader, ProgressProcedure procedure) {
    loader.progress = std::move(procedure);
    return loader.progress;
}

JpegLoad LoadJPGFile(JpegLoader& loader, const std::string& path) {
    const OpenFile file = OpenJpegFile(path);
    if (!file) return {};
    return WithWarningShown(Decode(JpegInput{file.get(), nullptr, 0}, loader.progress, MAX_JPEG_PIXELS));
}

JpegLoad LoadJPGResource(JpegLoader& loader, const Module& module, const std::string& name, uint32_t size) {
    const auto data = FindJpegResource(module, name, size);
    if (!data) return {};
    return WithWarningShown(Decode(JpegInput{nullptr, data->data(), data->size()}, loader.progress, MAX_JPEG_PIXELS));
}

// maxPixels can only lower the limit, as DecodeJpeg takes the smaller of it and MAX_JPEG_PIXELS.
JpegLoad LoadJPGBytes(std::span<const uint8_t> bytes, uint64_t maxPixels) {
    return Decode(JpegInput{nullptr, bytes.data(), bytes.size()}, ProgressProcedure(), maxPixels);
}
