/*
 * Walks the chunks of a RIFF file from front to back and describes its sound as a view into the
 * caller's bytes, which must outlive the result. The format chunk has to come before the data
 * chunk, since the first data chunk ends the walk. Chunks of other kinds are stepped over.
 */
#include "platform/sound/wave.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes/little_endian.h"

namespace {

bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

}  // namespace

std::optional<WaveSound> ParseWave(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return std::nullopt;
    // The RIFF size may overstate the file; only what is there is read.
    const uint64_t riffEnd = std::min<uint64_t>(uint64_t(ReadLe32(bytes, 4)) + 8, bytes.size());
    std::optional<WaveSound> format;
    // Offsets are kept in 64 bits, so adding a chunk size of up to 0xFFFFFFFF cannot wrap and send
    // the walk backwards.
    uint64_t at = 12;
    while (at + 8 <= riffEnd) {
        const uint64_t size = ReadLe32(bytes, size_t(at + 4));
        const uint64_t body = at + 8;
        if (Tag(bytes, size_t(at), "fmt ")) {
            if (size < 16 || body + 16 > riffEnd) return std::nullopt;
            const size_t f = size_t(body);
            WaveSound sound;
            const uint16_t tag = ReadLe16(bytes, f);
            sound.channels = ReadLe16(bytes, f + 2);
            sound.samplesPerSecond = ReadLe32(bytes, f + 4);
            sound.bitsPerSample = ReadLe16(bytes, f + 14);
            if (tag != 1 || (sound.channels != 1 && sound.channels != 2) ||
                (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) || sound.samplesPerSecond < 1 ||
                sound.samplesPerSecond > 384000)
                return std::nullopt;
            format = sound;
        } else if (Tag(bytes, size_t(at), "data")) {
            if (!format) return std::nullopt;
            const uint64_t available = std::min<uint64_t>(size, riffEnd - body);
            // The format checks leave a frame of 1, 2 or 4 bytes, never 0. With 16-bit stereo, 10
            // available bytes give 10 - 10 % 4 = 8.
            const uint64_t frame = uint64_t(format->channels) * (format->bitsPerSample / 8);
            format->samples = bytes.subspan(size_t(body), size_t(available - available % frame));
            return format;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}
