// Plain RIFF/WAVE files: PCM, mono, 8 bits unsigned.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

QByteArray EncodeWave8(const std::vector<uint8_t>& samples, uint32_t sampleRate);
