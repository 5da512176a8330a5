// Building blocks for the game's sounds: signals as floating-point samples in
// about -1..1, mixed by adding, turned into 8-bit PCM at the very end.
#pragma once

#include "tools/assets/media/seeded_random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Signal {
    uint32_t rate = 0;
    std::vector<double> samples;

    Signal(uint32_t sampleRate, double seconds);
    double Time(size_t i) const { return double(i) / double(rate); }
    size_t Index(double seconds) const;  // clamped to the length
};

// A struck resonance: amplitude · sin(2π f (t − start)) · e^(−(t − start)/decay).
// bloom > 0 lets the partial swell in over about that many seconds, as the
// upper modes of a gong do.
void AddDampedSine(Signal& s, double start, double frequency, double amplitude, double decay, double bloom = 0.0);

// White noise bursting at start and dying away with the given decay,
// smoothed by a one-pole low-pass at cutoff Hz (0: unfiltered).
void AddNoiseBurst(Signal& s, SeededRandom& random, double start, double amplitude, double decay, double cutoff);

// A note of a harmonic instrument: harmonics 1..n with amplitude 1/n^rolloff
// (only those below 0.45 · rate), a linear attack, then an exponential decay
// towards sustain; released linearly over release seconds after duration.
struct Note {
    double start = 0.0;
    double duration = 0.0;
    double frequency = 0.0;
    double amplitude = 1.0;
    double rolloff = 1.0;
    double attack = 0.01;
    double decay = 0.2;
    double sustain = 0.7;
    double release = 0.02;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double vibratoRate = 5.5;   // Hz
    double glide = 0.0;         // fractional pitch change over the note
};
void AddNote(Signal& s, const Note& note);

// The samples scaled so that the loudest reaches peak (at most 1), faded in
// and out with raised-cosine ramps, as unsigned 8-bit PCM: 128 is silence,
// ±1 is ±120, so nothing leaves 8..248 and both ends are exactly 128.
std::vector<uint8_t> ToUnsigned8(Signal s, double peak, double fadeIn, double fadeOut);
