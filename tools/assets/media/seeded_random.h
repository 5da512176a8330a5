// A small reproducible generator for noise and scattered shapes: the same seed
// gives the same pictures and sounds on every machine and compiler.
#pragma once

#include <cstdint>

class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    uint32_t Next() {  // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [0, 1).
    double Unit() { return double(Next() >> 8) / double(1u << 24); }

    // Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * Unit(); }

    // Uniform in [-1, 1).
    double Signed() { return Range(-1.0, 1.0); }

private:
    uint32_t state_;
};
