// The eight sounds of the game, synthesised from fixed seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameSound {
    std::string fileName;  // "select.wav", ...
    uint32_t sampleRate = 0;
    std::vector<uint8_t> samples;  // unsigned 8-bit PCM, mono
};

std::vector<GameSound> SynthesiseGameSounds();
