// WAVE sounds as the program stores them: a RIFF file with a PCM format
// chunk and a data chunk. Sounds come from resources that may be broken,
// so every chunk size is checked against what is there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct WaveSound {
    uint16_t channels = 0;  // 1 or 2
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 0;        // 8 (unsigned) or 16 (signed little-endian)
    std::span<const uint8_t> samples;  // whole frames only; points into the input
};

// Nothing unless the bytes are RIFF/WAVE with an uncompressed PCM format of
// 1 or 2 channels at 8 or 16 bits, a rate from 1 Hz to 384 kHz, and a data
// chunk. A data chunk longer than the file is cut to what is there.
std::optional<WaveSound> ParseWave(std::span<const uint8_t> bytes);
