/*
 * Wraps raw sample bytes in a RIFF container, written front to back. The RIFF and data sizes come
 * from the sample count before the bytes they cover are appended.
 */
#include "tools/assets/media/wave_file.h"

#include <string_view>

#include "platform/bytes/little_endian.h"

std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, uint32_t sampleRate) {
    const uint32_t dataSize = uint32_t(samples.size());
    const uint32_t pad = dataSize % 2;  // RIFF chunks start on even offsets
    std::vector<uint8_t> out;
    const auto tag = [&out](std::string_view fourLetters) {
        out.insert(out.end(), fourLetters.begin(), fourLetters.end());
    };
    tag("RIFF");
    // Counts everything after this field: five samples give 4 + 24 + 8 + 5 + 1 = 42, in a file of
    // 50 bytes.
    AppendLe32(out, 4 + (8 + 16) + (8 + dataSize + pad));
    tag("WAVE");
    tag("fmt ");
    AppendLe32(out, 16);
    AppendLe16(out, 1);  // PCM
    AppendLe16(out, 1);  // mono
    AppendLe32(out, sampleRate);
    AppendLe32(out, sampleRate);  // bytes per second
    AppendLe16(out, 1);           // bytes per sample frame
    AppendLe16(out, 8);           // bits per sample
    tag("data");
    // The pad byte is left out here, though the RIFF size above counts it.
    AppendLe32(out, dataSize);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad) out.push_back(0);
    return out;
}
