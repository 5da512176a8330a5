// The celebration of a fair win: five rockets rise from the bottom centre,
// burst into sparks that fall and fade, and go up again as a volley once no
// spark is left in sight. The sparks live in the field of display/sparks.h;
// every random value comes from the generator the caller hands in, the
// game's own, after the deal's draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/generator.h"
#include "display/sparks.h"

constexpr int32_t FIELD_BOTTOM = FIELD_HEIGHT * SUB_UNITS;  // a spark at or below it is out of sight

constexpr int32_t SPARK_LIFE = 32;  // ticks of brightness after a burst

struct TParticle {
    int32_t x = 0;
    int32_t y = 0;
    int32_t vx = 0;  // sub-units per tick
    int32_t vy = 0;  // negative is upwards
    int32_t life = 0;
    friend bool operator==(const TParticle&, const TParticle&) = default;
};

constexpr uint8_t ROCKET_IDLE = 0;
constexpr uint8_t ROCKET_RISING = 1;
constexpr uint8_t ROCKET_EXPLODING = 2;

constexpr size_t SPARKS_PER_ROCKET = 200;

struct TRocket {
    std::array<TParticle, SPARKS_PER_ROCKET> particles{};  // fly together while rising
    int32_t burstHeight = 0;                               // bursts once a spark is higher than this
    int32_t colorKind = 0;                                 // 0 grey-white, 1 green, 2 red, 3 yellow
    int32_t visibleCount = 0;                              // sparks in sight after the last step
    int32_t burstFlag = 0;
    uint8_t state = ROCKET_IDLE;
    friend bool operator==(const TRocket&, const TRocket&) = default;
};

// One for the whole program, owned by its caller; all idle to begin with.
using TFireworks = std::array<TRocket, 5>;

// Quarter-degree directions, scaled by 256. They are built with the
// shortened pi 3.14159 and truncated toward zero, so the sine of 90 degrees
// is 255: the bursts' shapes depend on exactly these values.
constexpr size_t DIRECTIONS = 1440;
const std::array<int32_t, DIRECTIONS>& CosineTable();
const std::array<int32_t, DIRECTIONS>& SineTable();

// One draw scaled to 0..n-1; the rare draw that scales to n counts as n-1.
int32_t RandomBelow(GameGenerator& rng, int32_t n);

// Launches all five, silently: the win has just sounded.
void StartFireworks(TFireworks& fireworks, GameGenerator& rng);

// One 50-ms tick: moves every spark, bursts the rockets that have reached
// their height or their peak, and relaunches all five once none is in sight.
// A burst and each rocket of a volley play their sound.
void StepFireworks(TFireworks& fireworks, GameGenerator& rng, const std::function<void(const char* sound)>& playSound);

// Every spark's place in black, whatever its rocket is doing: painted before
// a step, it clears the places the sparks leave.
std::vector<SparkDot> SparkPlaces(const TFireworks& fireworks);
// The sparks of the rockets in the air, in their colours.
std::vector<SparkDot> LitSparks(const TFireworks& fireworks);
