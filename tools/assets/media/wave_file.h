// Plain RIFF/WAVE files: PCM, mono, 8 bits unsigned.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, uint32_t sampleRate);
