/*
 * Runs the rockets as a small state machine, one tick for each StepFireworks call: a launch sets a
 * rocket rising, its burst scatters the sparks, and once no rocket has a spark in sight all are
 * launched again. Positions and speeds are integers in sub-units of a virtual field, and
 * SparkPixel alone turns them into board pixels. A frame is erase, step, draw over the same area,
 * because erasing finds the old pixels from the sparks' current positions. The draws share one
 * generator, so their order decides which value goes where.
 */
#include "records/fireworks.h"

#include <cmath>

#include "platform/gdi/draw.h"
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
    // From -10 to just under 10 units a tick sideways; all sparks of the rocket share this speed,
    // so they climb as one cluster.
    const int32_t vx = RandomBelow(rng, 5120) - 2560;
    // From -31 to -20 units a tick, so upwards in every case. Gravity turns the slowest climb
    // (-5120) downwards on tick 34 and the fastest (-7936) on tick 52.
    const int32_t vy = RandomBelow(rng, 12) * SUB_UNITS - 7936;
    for (TParticle& spark : rocket.particles) {
        spark.x = (FIELD_WIDTH / 2 - 1 + RandomBelow(rng, 3)) * SUB_UNITS;
        spark.y = (FIELD_HEIGHT - RandomBelow(rng, 3)) * SUB_UNITS;
        spark.vx = vx;
        spark.vy = vy;
    }
    rocket.colorKind = RandomBelow(rng, 4);
    // Between 50 and 249 units below the top of the field.
    rocket.burstHeight = (RandomBelow(rng, 200) + 50) * SUB_UNITS;
    rocket.state = ROCKET_RISING;
}

void Move(TParticle& spark) {
    spark.vy += GRAVITY;
    spark.x += spark.vx;
    spark.y += spark.vy;
}

void Burst(TRocket& rocket, GameGenerator& rng, GameHost& host) {
    const auto& cosine = CosineTable();
    const auto& sine = SineTable();
    for (TParticle& spark : rocket.particles) {
        // Below 10 units a tick. The new velocity replaces the climbing one, so the sparks spread
        // around the point of the burst.
        const int32_t speed = RandomBelow(rng, 2560);
        const int32_t d = RandomBelow(rng, int32_t(DIRECTIONS));
        // The shift takes out the table's scale of 256: a cosine of 128 at speed 1000 gives 128000
        // >> 8 = 500.
        spark.vx = (cosine[size_t(d)] * speed) >> 8;
        spark.vy = (sine[size_t(d)] * speed) >> 8;
        spark.life = SPARK_LIFE;
    }
    rocket.state = ROCKET_EXPLODING;
    host.PlayGameSound(SND_FW2);
}

void StepRising(TRocket& rocket, GameGenerator& rng, GameHost& host) {
    rocket.burstFlag = 0;
    rocket.visibleCount = 0;
    for (TParticle& spark : rocket.particles) {
        Move(spark);
        // Past its burst height, or over the top of its climb.
        if (spark.y < rocket.burstHeight || spark.vy > 0) rocket.burstFlag = 1;
        if (spark.y < FIELD_BOTTOM) ++rocket.visibleCount;
    }
    // Waits for the end of the loop, so that every spark has made its move before the speeds are
    // replaced; one spark past the mark bursts the whole rocket.
    if (rocket.burstFlag) Burst(rocket, rng, host);
}

void StepExploding(TRocket& rocket) {
    rocket.visibleCount = 0;
    for (TParticle& spark : rocket.particles) {
        Move(spark);
        // Above the top edge still counts: such a spark may fall back in.
        if (spark.y < FIELD_BOTTOM && spark.life > 0) ++rocket.visibleCount;
        // Ages after the count, so a spark going from 1 to 0 still counts on this tick although it
        // is drawn black. The relaunch can come on the next tick at the earliest.
        if (spark.life > 0) --spark.life;
    }
}

uint32_t ExplodingColor(int32_t colorKind, int32_t life) {
    // The full life of 32 wraps to black, so the burst tick itself shows nothing.
    const uint8_t b = uint8_t(life * 8);
    // Life 31 gives a brightness of 248, and each tick takes 8 off.
    switch (colorKind) {
        case 1: return Rgb(0, b, 0);
        case 2: return Rgb(b, 0, 0);
        case 3: return Rgb(b, b, 0);
        default: return Rgb(b, b, b);
    }
}

void PlotSpark(DrawingContext& dc, const Rect& area, const TParticle& spark, uint32_t color) {
    if (std::optional<PixelPos> pixel = SparkPixel(spark, area)) SetPixel(dc, pixel->x, pixel->y, color);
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
    // A result of n would index one past the direction tables, which Burst reads with n =
    // DIRECTIONS.
    return scaled == n ? n - 1 : scaled;
}

void StartFireworks(TFireworks& fireworks, GameGenerator& rng) {
    for (TRocket& rocket : fireworks) LaunchRocket(rocket, rng);
}

void StepFireworks(TFireworks& fireworks, GameGenerator& rng, GameHost& host) {
    for (TRocket& rocket : fireworks) {
        switch (rocket.state) {
            case ROCKET_IDLE: LaunchRocket(rocket, rng); break;
            case ROCKET_RISING: StepRising(rocket, rng, host); break;
            case ROCKET_EXPLODING: StepExploding(rocket); break;
        }
    }
    // Summed only after all rockets have moved, so a finished rocket waits for the last one. A
    // fresh volley is in sight after its first rising step, since even the slowest spark climbs
    // more than 19 units then.
    int32_t visible = 0;
    for (const TRocket& rocket : fireworks) visible += rocket.visibleCount;
    if (visible != 0) return;
    for (TRocket& rocket : fireworks) {
        LaunchRocket(rocket, rng);
        host.PlayGameSound(SND_FW1);
    }
}

std::optional<PixelPos> SparkPixel(const TParticle& spark, const Rect& area) {
    // In 64 bits, so a spark far outside cannot overflow on its way to being refused.
    const int64_t width = int64_t(area.right) - area.left;
    const int64_t height = int64_t(area.bottom) - area.top;
    // Whole units are scaled to the area: unit 300 in an area 512 wide starting at 10 lands on 10
    // + 150 = 160. The division truncates toward zero, so a spark just left of the field can still
    // land on the left edge.
    const int64_t x = area.left + int64_t(spark.x >> 8) * width / FIELD_WIDTH;
    const int64_t y = area.top + int64_t(spark.y >> 8) * height / FIELD_HEIGHT;
    if (x < area.left || x > area.right || y < area.top || y > area.bottom) return std::nullopt;
    return PixelPos{int32_t(x), int32_t(y)};
}

void EraseFireworks(const TFireworks& fireworks, DrawingContext& dc, const Rect& area) {
    for (const TRocket& rocket : fireworks)
        for (const TParticle& spark : rocket.particles) PlotSpark(dc, area, spark, Rgb(0, 0, 0));
}

void DrawFireworks(const TFireworks& fireworks, DrawingContext& dc, const Rect& area) {
    for (const TRocket& rocket : fireworks) {
        // Idle sparks rest at 0,0 and would put a black dot in the area's top left corner.
        if (rocket.state == ROCKET_IDLE) continue;
        for (const TParticle& spark : rocket.particles) {
            const uint32_t color =
                rocket.state == ROCKET_RISING ? RISING_COLOR : ExplodingColor(rocket.colorKind, spark.life);
            PlotSpark(dc, area, spark, color);
        }
    }
}
