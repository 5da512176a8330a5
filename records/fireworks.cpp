/*
 * Runs each rocket as a small state machine in whole-number sub-units, with y growing downwards.
 * StepFireworks moves a rocket according to its state: StepRising lets it climb against gravity
 * until it calls Burst, and StepExploding lets the sparks scatter and dim. Both refresh the
 * rocket's visibleCount, and a total of zero sends up a new volley. SparkPlaces and LitSparks only
 * read the rockets and turn them into dots. The random draws go through RandomBelow in a fixed
 * order, so reordering them changes the show for the same generator state.
 */
#include "records/fireworks.h"

#include <cmath>

#include "core/sound_names.h"
#include "platform/gdi/picture.h"

namespace {

constexpr double SHORT_PI = 3.14159;
constexpr int32_t GRAVITY = 153;  // added to vy every tick
constexpr uint32_t RISING_COLOR = Rgb(192, 192, 192);

template <typename Angular>
std::array<int32_t, DIRECTIONS> Directions(Angular f) {
    std::array<int32_t, DIRECTIONS> table{};
    for (size_t i = 0; i < DIRECTIONS; ++i) table[i] = int32_t(SUB_UNITS * f(double(i) * SHORT_PI / 720));
    return table;
}

void LaunchRocket(TRocket& rocket, GameGenerator& rng) {
    // Both speeds are drawn once per rocket, so its sparks fly as one: vx lies in -2560..2559 and
    // vy in -7936..-5120. Even at the fastest launch, 52 ticks of gravity (52 * 153 = 7956) turn
    // vy positive, which limits the climb.
    const int32_t vx = RandomBelow(rng, 5120) - 2560;
    const int32_t vy = RandomBelow(rng, 12) * SUB_UNITS - 7936;
    for (TParticle& spark : rocket.particles) {
        spark.x = (FIELD_WIDTH / 2 - 1 + RandomBelow(rng, 3)) * SUB_UNITS;
        spark.y = (FIELD_HEIGHT - RandomBelow(rng, 3)) * SUB_UNITS;
        spark.vx = vx;
        spark.vy = vy;
    }
    rocket.colorKind = RandomBelow(rng, 4);
    rocket.burstHeight = (RandomBelow(rng, 200) + 50) * SUB_UNITS;
    rocket.state = ROCKET_RISING;
}

void Move(TParticle& spark) {
    // Gravity goes in before the move, so a launch at -5120 rises 4967 sub-units in its first
    // tick.
    spark.vy += GRAVITY;
    spark.x += spark.vx;
    spark.y += spark.vy;
}

using PlaySound = std::function<void(const char* sound)>;

void Burst(TRocket& rocket, GameGenerator& rng, const PlaySound& playSound) {
    const auto& cosine = CosineTable();
    const auto& sine = SineTable();
    for (TParticle& spark : rocket.particles) {
        const int32_t speed = RandomBelow(rng, 2560);
        const int32_t d = RandomBelow(rng, int32_t(DIRECTIONS));
        // The shift takes out the tables' scale of 256. Direction 360 is 90 degrees: sine 255 and
        // speed 1000 give 255000 >> 8 = 996, straight down. Positions are left alone, so the
        // sparks spread from where the climb ended.
        spark.vx = (cosine[size_t(d)] * speed) >> 8;
        spark.vy = (sine[size_t(d)] * speed) >> 8;
        spark.life = SPARK_LIFE;
    }
    rocket.state = ROCKET_EXPLODING;
    playSound(SND_FW2);
}

void StepRising(TRocket& rocket, GameGenerator& rng, const PlaySound& playSound) {
    rocket.burstFlag = 0;
    rocket.visibleCount = 0;
    for (TParticle& spark : rocket.particles) {
        Move(spark);
        // Past its burst height, or over the top of its climb.
        if (spark.y < rocket.burstHeight || spark.vy > 0) rocket.burstFlag = 1;
        if (spark.y < FIELD_BOTTOM) ++rocket.visibleCount;
    }
    // Waits for the loop to end, so that every spark makes this tick's move at the shared speed.
    // One spark past the limit bursts the whole rocket.
    if (rocket.burstFlag) Burst(rocket, rng, playSound);
}

void StepExploding(TRocket& rocket) {
    rocket.visibleCount = 0;
    for (TParticle& spark : rocket.particles) {
        Move(spark);
        // Above the top edge still counts: such a spark may fall back in.
        if (spark.y < FIELD_BOTTOM && spark.life > 0) ++rocket.visibleCount;
        // Life drops after the count, so a spark that stays above the bottom counts for 32 steps
        // and no longer on the 33rd.
        if (spark.life > 0) --spark.life;
    }
}

uint32_t ExplodingColor(int32_t colorKind, int32_t life) {
    // The full life of 32 wraps to black, so the burst tick itself shows nothing.
    const uint8_t b = uint8_t(life * 8);
    // The first step after a burst leaves life at 31, brightness 248; each later tick is 8 darker,
    // down to black at 0.
    switch (colorKind) {
        case 1: return Rgb(0, b, 0);
        case 2: return Rgb(b, 0, 0);
        case 3: return Rgb(b, b, 0);
        default: return Rgb(b, b, b);
    }
}

}  // namespace

const std::array<int32_t, DIRECTIONS>& CosineTable() {
    static const std::array<int32_t, DIRECTIONS> table = Directions([](double a) { return std::cos(a); });
    return table;
}

const std::array<int32_t, DIRECTIONS>& SineTable() {
    static const std::array<int32_t, DIRECTIONS> table = Directions([](double a) { return std::sin(a); });
    return table;
}

int32_t RandomBelow(GameGenerator& rng, int32_t n) {
    const int32_t scaled = int32_t(ScaleRandom(GameRand(rng), uint32_t(n)));
    // Without this, a draw of 1440 for a direction would index one past the end of the tables in
    // Burst.
    return scaled == n ? n - 1 : scaled;
}

void StartFireworks(TFireworks& fireworks, GameGenerator& rng) {
    for (TRocket& rocket : fireworks) LaunchRocket(rocket, rng);
}

void StepFireworks(TFireworks& fireworks, GameGenerator& rng, const PlaySound& playSound) {
    for (TRocket& rocket : fireworks) {
        switch (rocket.state) {
            case ROCKET_IDLE: LaunchRocket(rocket, rng); break;
            case ROCKET_RISING: StepRising(rocket, rng, playSound); break;
            case ROCKET_EXPLODING: StepExploding(rocket); break;
        }
    }
    int32_t visible = 0;
    for (const TRocket& rocket : fireworks) visible += rocket.visibleCount;
    // A rocket that has burnt out early waits here for the others, since one visible spark
    // anywhere holds back the volley.
    if (visible != 0) return;
    for (TRocket& rocket : fireworks) {
        LaunchRocket(rocket, rng);
        playSound(SND_FW1);
    }
}

std::vector<SparkDot> SparkPlaces(const TFireworks& fireworks) {
    std::vector<SparkDot> dots;
    dots.reserve(fireworks.size() * SPARKS_PER_ROCKET);
    for (const TRocket& rocket : fireworks)
        for (const TParticle& spark : rocket.particles) dots.push_back({spark.x, spark.y, Rgb(0, 0, 0)});
    return dots;
}

std::vector<SparkDot> LitSparks(const TFireworks& fireworks) {
    std::vector<SparkDot> dots;
    dots.reserve(fireworks.size() * SPARKS_PER_ROCKET);
    for (const TRocket& rocket : fireworks) {
        if (rocket.state == ROCKET_IDLE) continue;
        for (const TParticle& spark : rocket.particles) {
            const uint32_t color =
                rocket.state == ROCKET_RISING ? RISING_COLOR : ExplodingColor(rocket.colorKind, spark.life);
            dots.push_back({spark.x, spark.y, color});
        }
    }
    return dots;
}
