#include "tools/assets/media/game_sounds.h"

#include "tools/assets/media/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A soft click of the finger on a tile.
GameSound Select() {
    Signal s(11025, 0.010);
    SeededRandom random(11);
    AddDampedSine(s, 0.0, 1700.0, 1.0, 0.0025);
    AddNoiseBurst(s, random, 0.0, 0.35, 0.0015, 2500.0);
    return {"select.wav", s.rate, ToUnsigned8(s, 0.45, 0.0004, 0.0025)};
}

// One tile hitting another: a hard tick of noise over the tile's ringing modes.
void AddClack(Signal& s, SeededRandom& random, double start, double gain, double pitch) {
    AddNoiseBurst(s, random, start, 0.9 * gain, 0.0012, 0.0);
    AddDampedSine(s, start, 2350.0 * pitch, 1.00 * gain, 0.012);
    AddDampedSine(s, start, 3900.0 * pitch, 0.60 * gain, 0.007);
    AddDampedSine(s, start, 5600.0 * pitch, 0.35 * gain, 0.004);
    AddDampedSine(s, start, 900.0 * pitch, 0.30 * gain, 0.020);
}

// Two tiles clacking together as the pair leaves the board, with a small rattle.
GameSound Remove() {
    Signal s(22050, 0.220);
    SeededRandom random(22);
    AddClack(s, random, 0.004, 1.0, 1.0);
    AddClack(s, random, 0.075, 0.8, 1.06);
    AddClack(s, random, 0.118, 0.25, 0.97);
    return {"remove.wav", s.rate, ToUnsigned8(s, 0.85, 0.0005, 0.015)};
}

// A short dull tick: low, muffled, over at once.
GameSound Closed() {
    Signal s(22050, 0.020);
    SeededRandom random(33);
    AddDampedSine(s, 0.0, 520.0, 1.0, 0.005);
    AddDampedSine(s, 0.0, 1100.0, 0.4, 0.0025);
    AddNoiseBurst(s, random, 0.0, 0.5, 0.001, 1800.0);
    return {"closed.wav", s.rate, ToUnsigned8(s, 0.6, 0.0002, 0.004)};
}

// A gong: inharmonic partials, each with a slightly detuned twin so that it
// shimmers, the upper ones blooming late and dying first, over a soft mallet.
GameSound Dragon() {
    Signal s(11025, 1.660);
    SeededRandom random(44);
    struct Partial {
        double ratio, amplitude, decay, bloom;
    };
    const Partial partials[] = {
        {1.00, 1.00, 1.10, 0.000}, {1.52, 0.60, 0.90, 0.040}, {2.00, 0.35, 0.80, 0.060}, {2.31, 0.50, 0.70, 0.120},
        {2.94, 0.35, 0.55, 0.150}, {3.71, 0.30, 0.45, 0.180}, {4.53, 0.20, 0.35, 0.200}, {5.87, 0.12, 0.25, 0.200},
    };
    const double fundamental = 180.0;
    for (const Partial& p : partials) {
        const double f = fundamental * p.ratio;
        AddDampedSine(s, 0.0, f, p.amplitude, p.decay, p.bloom);
        AddDampedSine(s, 0.0, f * 1.004, 0.5 * p.amplitude, p.decay * 0.9, p.bloom);
    }
    AddNoiseBurst(s, random, 0.0, 0.30, 0.015, 900.0);
    return {"dragon.wav", s.rate, ToUnsigned8(s, 0.9, 0.001, 0.30)};
}

// A bright fanfare: a rising arpeggio into a held major chord.
GameSound Wow() {
    Signal s(11025, 1.010);
    auto brass = [](double start, double duration, double frequency, double amplitude) {
        Note n;
        n.start = start;
        n.duration = duration;
        n.frequency = frequency;
        n.amplitude = amplitude;
        n.rolloff = 0.9;
        n.attack = 0.012;
        n.decay = 0.15;
        n.sustain = 0.75;
        n.release = 0.03;
        return n;
    };
    AddNote(s, brass(0.00, 0.10, 392.00, 0.8));           // G4
    AddNote(s, brass(0.10, 0.10, 523.25, 0.8));           // C5
    AddNote(s, brass(0.20, 0.10, 659.25, 0.8));           // E5
    for (double f : {523.25, 659.25, 783.99, 1046.50}) {  // C major, held
        Note n = brass(0.30, 0.66, f, f > 1000.0 ? 0.45 : 0.55);
        n.vibratoDepth = 0.006;
        n.decay = 0.4;
        n.sustain = 0.55;
        AddNote(s, n);
    }
    return {"wow.wav", s.rate, ToUnsigned8(s, 0.85, 0.002, 0.20)};
}

// A falling minor phrase whose last note sags: nothing more to do.
GameSound NoMoves() {
    Signal s(11025, 0.780);
    auto mellow = [](double start, double duration, double frequency) {
        Note n;
        n.start = start;
        n.duration = duration;
        n.frequency = frequency;
        n.rolloff = 2.2;
        n.attack = 0.008;
        n.decay = 0.25;
        n.sustain = 0.35;
        n.release = 0.04;
        return n;
    };
    AddNote(s, mellow(0.00, 0.16, 659.25));  // E5
    AddNote(s, mellow(0.17, 0.16, 523.25));  // C5
    Note last = mellow(0.34, 0.38, 440.00);  // A4, bending down
    last.glide = -0.03;
    last.decay = 0.35;
    AddNote(s, last);
    return {"nomoves.wav", s.rate, ToUnsigned8(s, 0.8, 0.002, 0.08)};
}

// A rocket climbing: a whistle sweeping up over the hiss of its trail.
GameSound Firework1() {
    Signal s(11025, 1.010);
    SeededRandom random(77);
    const double low = 700.0, high = 3400.0;
    double phase = 0.0, hiss = 0.0;
    const double hissCoefficient = 0.35;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        const double frequency = low * std::pow(high / low, t / 1.01);
        phase += 2.0 * std::numbers::pi * frequency / s.rate;
        const double swell = std::min(1.0, t / 0.08) * (1.0 - 0.35 * t);
        const double flutter = 1.0 + 0.12 * std::sin(2.0 * std::numbers::pi * 23.0 * t);
        hiss += hissCoefficient * (random.Signed() - hiss);
        s.samples[i] = swell * flutter * std::sin(phase) + 0.35 * std::exp(-t / 0.5) * hiss;
    }
    return {"fw1.wav", s.rate, ToUnsigned8(s, 0.7, 0.004, 0.06)};
}

// A rocket bursting: a thump, a roar of noise and a scatter of crackles.
GameSound Firework2() {
    Signal s(11025, 0.220);
    SeededRandom random(88);
    AddDampedSine(s, 0.0, 70.0, 0.8, 0.06);
    AddNoiseBurst(s, random, 0.0, 1.0, 0.045, 2000.0);
    for (int i = 0; i < 14; ++i) {
        const double start = random.Range(0.03, 0.19);
        const double loudness = random.Range(0.15, 0.4);
        AddNoiseBurst(s, random, start, loudness, 0.002, 0.0);
    }
    return {"fw2.wav", s.rate, ToUnsigned8(s, 0.95, 0.0002, 0.02)};
}

}  // namespace

std::vector<GameSound> SynthesiseGameSounds() {
    return {Select(), Remove(), Closed(), Dragon(), Wow(), NoMoves(), Firework1(), Firework2()};
}
