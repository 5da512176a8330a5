/*
 * Adds sine partials, noise and notes into a signal of doubles, then turns the sum into bytes.
 * Sources can be mixed in any amplitude, because ToUnsigned8 rescales by the loudest sample; only
 * their ratios survive. Start times go through Signal::Index, which clamps to the length, so a
 * sound starting past the end adds nothing and one running over it is cut.
 */
#include "tools/assets/media/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

double LowpassCoefficient(double cutoff, uint32_t rate) { return 1.0 - std::exp(-TWO_PI * cutoff / double(rate)); }

}  // namespace

Signal::Signal(uint32_t sampleRate, double seconds)
    : rate(sampleRate), samples(size_t(std::lround(seconds * sampleRate)), 0.0) {}

size_t Signal::Index(double seconds) const {
    // Returning early keeps a negative time from being cast to a huge unsigned index.
    if (seconds <= 0.0) return 0;
    return std::min(samples.size(), size_t(std::lround(seconds * rate)));
}

void AddDampedSine(Signal& s, double start, double frequency, double amplitude, double decay, double bloom) {
    for (size_t i = s.Index(start); i < s.samples.size(); ++i) {
        const double t = s.Time(i) - start;
        double envelope = amplitude * std::exp(-t / decay);
        if (bloom > 0.0) envelope *= 1.0 - std::exp(-t / bloom);
        s.samples[i] += envelope * std::sin(TWO_PI * frequency * t);
    }
}

// Takes one draw per sample from start to the end of the signal, so moving a burst changes the
// noise of later bursts on the same generator.
void AddNoiseBurst(Signal& s, SeededRandom& random, double start, double amplitude, double decay, double cutoff) {
    const double a = cutoff > 0.0 ? LowpassCoefficient(cutoff, s.rate) : 1.0;
    // A low-pass loses loudness; make up for it so amplitude means the same.
    const double makeup = cutoff > 0.0 ? std::sqrt((2.0 - a) / a) : 1.0;
    double filtered = 0.0;
    for (size_t i = s.Index(start); i < s.samples.size(); ++i) {
        const double t = s.Time(i) - start;
        filtered += a * (random.Signed() - filtered);
        s.samples[i] += amplitude * makeup * filtered * std::exp(-t / decay);
    }
}

// The frequency must be above zero, or the harmonic loop would not end; duration and decay are
// divisors and must not be zero either.
void AddNote(Signal& s, const Note& note) {
    const size_t first = s.Index(note.start);
    const size_t last = s.Index(note.start + note.duration + note.release);
    double phase = 0.0;
    for (size_t i = first; i < last; ++i) {
        const double t = s.Time(i) - note.start;
        double envelope = note.sustain + (1.0 - note.sustain) * std::exp(-t / note.decay);
        if (t < note.attack) envelope *= t / note.attack;
        if (t > note.duration) envelope *= std::max(0.0, 1.0 - (t - note.duration) / note.release);

        const double bend = 1.0 + note.glide * std::min(1.0, t / note.duration);
        const double vibrato = 1.0 + note.vibratoDepth * std::sin(TWO_PI * note.vibratoRate * t);
        const double frequency = note.frequency * bend * vibrato;
        // Phase is summed step by step because glide and vibrato change the frequency; computing
        // it from t alone would distort the pitch.
        phase += TWO_PI * frequency / double(s.rate);

        double value = 0.0;
        // The limit keeps harmonics under half the rate, where they would fold back as false
        // tones. At 11025 Hz a note of 659.25 Hz gets 7.
        for (int n = 1; frequency * n < 0.45 * double(s.rate); ++n)
            value += std::sin(phase * n) / std::pow(double(n), note.rolloff);
        s.samples[i] += note.amplitude * envelope * value;
    }
}

std::vector<uint8_t> ToUnsigned8(Signal s, double peak, double fadeIn, double fadeOut) {
    double loudest = 0.0;
    for (double v : s.samples) loudest = std::max(loudest, std::abs(v));
    // A silent signal gets gain 0 and comes out as 128 throughout, avoiding a division by zero.
    const double gain = loudest > 0.0 ? std::min(peak, 1.0) / loudest : 0.0;

    const size_t n = s.samples.size();
    // At least one sample of ramp, even for a fade of 0, forces the first and last samples to
    // exactly 128.
    const double inSamples = std::max(1.0, fadeIn * s.rate);
    const double outSamples = std::max(1.0, fadeOut * s.rate);
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double fromStart = double(i), toEnd = double(n - 1 - i);
        double ramp = 1.0;
        if (fromStart < inSamples) ramp *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromStart / inSamples);
        if (toEnd < outSamples) ramp *= 0.5 - 0.5 * std::cos(std::numbers::pi * toEnd / outSamples);
        const double value = std::clamp(s.samples[i] * gain * ramp, -1.0, 1.0);
        out[i] = uint8_t(128 + std::lround(value * 120.0));
    }
    return out;
}
