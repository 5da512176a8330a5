/*
 * Checks the fireworks' arithmetic tick by tick: launch, climb, burst, fading and the next volley,
 * then the pixels they leave. Most expectations come from a second generator with the same seed,
 * which the test draws from in the order the code must use, so an extra, missing or swapped draw
 * shows up as a different value or final state. StepFireworks moves the rockets and reports sounds
 * through a callback that Played records. Screen paints the sparks on a white picture, where Erase
 * has to come before a step and Draw after it, because both work from the sparks' present
 * positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "records/fireworks.h"

namespace {

// Positions and speeds are fixed point, 256 to a unit of the field, so a value shifted right by 8
// is in whole units.
constexpr int32_t U = SUB_UNITS;

// A generator whose next draw is r: one step of the generator undone.
GameGenerator AboutToDraw(uint32_t r) {
    uint32_t inverse = 1103515245u;  // each round doubles the correct low bits
    // Newton's iteration for the inverse modulo 2^32. An odd number times itself is 1 modulo 8, so
    // the start has 3 correct bits, then 6, 12, 24 and 48: four rounds would already cover 32
    // bits.
    for (int i = 0; i < 5; ++i) inverse *= 2 - 1103515245u * inverse;
    GameGenerator gen;
    // The generator's next step multiplies by 1103515245 and adds 12345, which leaves exactly r <<
    // 16, and the draw is read from the upper half.
    gen.state = ((r << 16) - 12345u) * inverse;
    return gen;
}

GameGenerator Seeded(uint32_t seed) {
    GameGenerator gen;
    GameSrand(gen, seed);
    return gen;
}

// A rocket whose sparks all sit together with one speed and one life.
TRocket Uniform(uint8_t state, TParticle spark, int32_t colorKind = 0) {
    TRocket rocket;
    // Only particles, state and colorKind are set; a test that steps a rising rocket has to set
    // burstHeight itself.
    rocket.particles.fill(spark);
    rocket.state = state;
    rocket.colorKind = colorKind;
    return rocket;
}

// The sounds the steps played, in order.
struct Played {
    std::vector<std::string> sounds;
    std::function<void(const char*)> Sound() {
        // The callback holds a pointer to this object, so Played must outlive the step it is
        // passed to.
        return [this](const char* name) { sounds.push_back(name); };
    }
};

// A white window, with the board area spread over all of it unless changed.
struct Screen {
    Picture picture = Picture::MakeColor(1024, 768, 0xFFFFFF);
    Rect area{0, 0, 1024, 768};  // one pixel per unit

    void Erase(const TFireworks& fireworks) { PaintSparks(SparkPlaces(fireworks), area, picture); }
    void Draw(const TFireworks& fireworks) { PaintSparks(LitSparks(fireworks), area, picture); }
    uint32_t At(const TParticle& spark) const {
        std::optional<PixelPos> p = SparkPixel(spark.x, spark.y, area);
        // A spark off the area has no pixel; 0xBADBAD is a colour no test expects, so the
        // comparison fails instead of reading outside the picture.
        return p ? picture.at(p->x, p->y) : 0xBADBAD;
    }
    // Counts pixels, not sparks: two hundred sparks on one pixel count once. The brightest spark
    // is 0xF8F8F8, so none is mistaken for the background.
    size_t NotWhite() const {
        return size_t(
            std::count_if(picture.pixels.begin(), picture.pixels.end(), [](uint32_t c) { return c != 0xFFFFFF; }));
    }
};

}  // namespace

// The cases fix the divisor at 32767: 21845 x 3 / 32767 just passes 2, while 21844 x 3 falls short
// of it. A draw of 32767 would give n itself and is folded down to n - 1.
TEST(Fireworks, RandomBelowScalesByDivisionAndFoldsTheTopDrawDown) {
    const struct {
        uint32_t r;
        int32_t n, expected;
    } cases[] = {
        {0, 3, 0},           {21844, 3, 1},       {21845, 3, 2},       {32766, 3, 2}, {32767, 3, 2},
        {32766, 5120, 5119}, {32767, 5120, 5119}, {32767, 1440, 1439}, {16384, 2, 1},
    };
    for (auto c : cases) {
        GameGenerator gen = AboutToDraw(c.r);
        GameGenerator probe = gen;
        // Confirms that the helper really set up this draw, and leaves in probe the state after a
        // single draw for the comparison below.
        ASSERT_EQ(GameRand(probe), c.r);
        EXPECT_EQ(RandomBelow(gen, c.n), c.expected) << c.r << " below " << c.n;
        EXPECT_EQ(gen.state, probe.state) << "one draw only";
    }
}

// A full turn has 1440 entries, four to a degree, scaled by 256. Entry 120 is 30 degrees: its sine
// would be 128 with an exact pi but is 127 here. Entry 721 has a sine of about -1.1, stored as -1;
// rounding down would give -2.
TEST(Fireworks, DirectionTablesUseTheShortPiAndTruncateTowardZero) {
    const struct {
        size_t i;
        int32_t cosine, sine;
    } cases[] = {
        {0, 256, 0}, {120, 221, 127}, {360, 0, 255}, {720, -255, 0}, {721, -255, -1}, {1080, 0, -255}, {1439, 255, -1},
    };
    for (auto c : cases) {
        EXPECT_EQ(CosineTable()[c.i], c.cosine) << c.i;
        EXPECT_EQ(SineTable()[c.i], c.sine) << c.i;
    }
}

TEST(Fireworks, StartLaunchesAllFiveFromTheBottomCentreInDrawOrder) {
    for (uint32_t seed : {1u, 2u, 65535u}) {
        GameGenerator gen = Seeded(seed), replay = Seeded(seed);
        TFireworks fireworks{};
        // A marker value, to show below that a launch does not write this field.
        for (TRocket& rocket : fireworks) rocket.particles[7].life = 9;
        StartFireworks(fireworks, gen);

        for (const TRocket& rocket : fireworks) {
            // One speed is drawn for the whole rocket, before its sparks. vy runs from -7936 to
            // -7936 + 11 x 256 = -5120; negative is upward.
            const int32_t vx = RandomBelow(replay, 5120) - 2560;
            const int32_t vy = RandomBelow(replay, 12) * 256 - 7936;
            EXPECT_GE(vx, -2560);
            EXPECT_LE(vx, 2559);
            EXPECT_GE(vy, -7936);
            EXPECT_LE(vy, -5120);
            for (const TParticle& spark : rocket.particles) {
                // Each spark draws its own place, x before y: 511 to 513 across and 766 to 768
                // down.
                const int32_t x = RandomBelow(replay, 3) + 511;
                const int32_t y = 768 - RandomBelow(replay, 3);
                EXPECT_EQ(spark.x, x * U);
                EXPECT_EQ(spark.y, y * U);
                EXPECT_EQ(spark.vx, vx);
                EXPECT_EQ(spark.vy, vy);
            }
            EXPECT_EQ(rocket.colorKind, RandomBelow(replay, 4));
            EXPECT_EQ(rocket.burstHeight, (RandomBelow(replay, 200) + 50) * U);
            EXPECT_EQ(rocket.state, ROCKET_RISING);
            EXPECT_EQ(rocket.particles[7].life, 9) << "a launch leaves life alone";
        }
        // Each rocket takes 2 draws for speed, 2 for each of its 200 sparks, and 2 for colour and
        // burst height: 404, or 2020 for the five.
        EXPECT_EQ(gen.draws, 5u * (2 + 2 * 200 + 2)) << seed;
        EXPECT_EQ(gen.state, replay.state) << seed;
    }
}

TEST(Fireworks, ARocketBurstsAtItsHeightOrAtTheTopOfItsClimb) {
    const struct {
        int32_t y, vy, burstHeight, burstStep;
    } cases[] = {
        // Peaks near 443 units, far below any burst height: bursts as vy turns positive.
        {768 * U, -5120, 249 * U, 34},
        {768 * U, -7936, 249 * U, 22},      // passes 249 units while still climbing
        {768 * U, -153 * 33, 249 * U, 34},  // a vy of exactly 0 is not yet falling
        {300 * U, -153, 300 * U, 2},        // level with the burst height is not past it
    };
    // A step adds 153 to vy and then vy to y. From -5120, vy is -71 after 33 steps and 82 after
    // 34, so the rocket bursts on the 34th.
    for (auto c : cases) {
        TRocket rocket = Uniform(ROCKET_RISING, {512 * U, c.y, 0, c.vy, 0});
        rocket.burstHeight = c.burstHeight;
        TFireworks fireworks;
        fireworks.fill(rocket);
        GameGenerator gen = Seeded(1);
        Played played;
        int32_t highest = c.y;
        int steps = 0;
        // The limit of 100 ends the loop should a rocket never burst.
        while (fireworks[0].state == ROCKET_RISING && steps < 100) {
            // y grows downward, so the highest point is the smallest y. It is read before each
            // step, so the peak after step 33 is seen at the start of step 34.
            highest = std::min(highest, fireworks[0].particles[0].y);
            StepFireworks(fireworks, gen, played.Sound());
            ++steps;
        }
        EXPECT_EQ(steps, c.burstStep) << c.vy;
        EXPECT_EQ(played.sounds, std::vector<std::string>(5, "SND_FW2")) << c.vy;
        if (c.vy == -5120) {
            // Thirty-three steps up: 33 x 5120 less the gravity 153 x (1 + ... + 33).
            EXPECT_EQ(highest, 768 * U - (33 * 5120 - 153 * 33 * 34 / 2));
            EXPECT_EQ(highest >> 8, 443);
        }
    }
}

TEST(Fireworks, ABurstDrawsSpeedThenDirectionPerSparkAndShowsOnTheNextTick) {
    TFireworks fireworks;
    const int32_t kinds[] = {0, 1, 2, 3, 1};
    for (size_t i = 0; i < fireworks.size(); ++i) {
        fireworks[i] = Uniform(ROCKET_RISING, {int32_t(100 + 200 * i) * U, 384 * U, 0, 0, 0}, kinds[i]);
        fireworks[i].burstHeight = FIELD_BOTTOM;  // already above it: bursts on the first step
    }
    GameGenerator gen = Seeded(7), replay = Seeded(7);
    Played played;
    Screen screen;

    StepFireworks(fireworks, gen, played.Sound());
    screen.Draw(fireworks);

    EXPECT_EQ(played.sounds, std::vector<std::string>(5, "SND_FW2"));
    for (const TRocket& rocket : fireworks) {
        EXPECT_EQ(rocket.state, ROCKET_EXPLODING);
        EXPECT_EQ(rocket.visibleCount, 200);
        for (const TParticle& spark : rocket.particles) {
            const int32_t speed = RandomBelow(replay, 2560);
            const size_t d = size_t(RandomBelow(replay, 1440));
            // The tables are scaled by 256, which the shift takes out again. It rounds down: speed
            // 1 at a cosine of -255 gives -1, where a division would give 0.
            EXPECT_EQ(spark.vx, (CosineTable()[d] * speed) >> 8);
            EXPECT_EQ(spark.vy, (SineTable()[d] * speed) >> 8);
            EXPECT_EQ(spark.y, 384 * U + 153) << "moved before bursting";
            EXPECT_EQ(spark.life, 32);
            EXPECT_EQ(screen.At(spark), 0x000000u) << "the burst tick is black";
        }
    }
    EXPECT_EQ(gen.state, replay.state);

    // Life 31 gives 31 x 8 = 0xF8 in the channels of each rocket's kind, in the order of kinds
    // above.
    const uint32_t bright[] = {0xF8F8F8, 0x00F800, 0xF80000, 0xF8F800, 0x00F800};
    // The old places must be blackened before the step moves the sparks. Rockets stand 200 units
    // apart and a spark moves less than 11 in this step, so two rockets' colours never share a
    // pixel.
    screen.Erase(fireworks);
    StepFireworks(fireworks, gen, played.Sound());
    screen.Draw(fireworks);
    for (size_t i = 0; i < fireworks.size(); ++i)
        for (const TParticle& spark : fireworks[i].particles) {
            EXPECT_EQ(spark.life, 31);
            EXPECT_EQ(screen.At(spark), bright[i]) << "rocket " << i;
        }
}

TEST(Fireworks, VisibleCountsSparksInTheFieldOrAboveItAndLifeMattersOnlyAfterTheBurst) {
    const struct {
        const char* name;
        uint8_t state;
        int32_t y, vy, life;
        int32_t visible, lifeAfter;
    } cases[] = {
        {"above the top, alight", ROCKET_EXPLODING, -100 * U, 0, 5, 200, 4},
        {"below the bottom, alight", ROCKET_EXPLODING, FIELD_BOTTOM, 0, 5, 0, 4},
        {"ends just above the bottom", ROCKET_EXPLODING, FIELD_BOTTOM - 154, 0, 5, 200, 4},
        {"ends on the bottom edge", ROCKET_EXPLODING, FIELD_BOTTOM - 153, 0, 5, 0, 4},
        {"last bright tick", ROCKET_EXPLODING, 300 * U, 0, 1, 200, 0},
        {"burnt out", ROCKET_EXPLODING, 300 * U, 0, 0, 0, 0},
        {"rising, life is no matter", ROCKET_RISING, 300 * U, -2000, 0, 200, 0},
        {"rising from below the bottom", ROCKET_RISING, FIELD_BOTTOM + 10000, -1000, 0, 0, 0},
        {"rising onto the bottom edge", ROCKET_RISING, FIELD_BOTTOM + 847, -1000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TFireworks fireworks;
        fireworks.fill(Uniform(ROCKET_EXPLODING, {500 * U, 300 * U, 0, 0, 32}));  // keep a volley away
        fireworks[0] = Uniform(c.state, {500 * U, c.y, 0, c.vy, c.life});
        // A burst height of 0 and a vy still negative after gravity keep the rising cases from
        // bursting, so the state must stay as it was.
        fireworks[0].burstHeight = 0;
        GameGenerator gen = Seeded(1);
        Played played;
        StepFireworks(fireworks, gen, played.Sound());
        EXPECT_EQ(fireworks[0].state, c.state) << c.name;
        // The bottom edge itself is out of sight: from FIELD_BOTTOM - 154 a spark ends one
        // sub-unit above it and counts, from - 153 it does not. Life is judged before it is
        // lowered, so a spark starting the tick at 1 still counts.
        EXPECT_EQ(fireworks[0].visibleCount, c.visible) << c.name;
        EXPECT_EQ(fireworks[0].particles[0].life, c.lifeAfter) << c.name;
        EXPECT_EQ(fireworks[0].particles[0].y, c.y + c.vy + 153) << c.name;
        EXPECT_TRUE(played.sounds.empty()) << c.name;
        EXPECT_EQ(gen.draws, 0u) << c.name;
    }
}

TEST(Fireworks, AVolleyGoesUpOnlyWhenNoSparkIsLeftInSight) {
    TFireworks fireworks;
    fireworks.fill(Uniform(ROCKET_EXPLODING, {500 * U, 300 * U, 10, 10, 0}));
    // A single spark with one tick left is enough to hold back the volley for this step.
    fireworks[3].particles[199].life = 1;
    GameGenerator gen = Seeded(3);
    Played played;

    StepFireworks(fireworks, gen, played.Sound());
    EXPECT_EQ(fireworks[3].visibleCount, 1);
    EXPECT_TRUE(played.sounds.empty());
    EXPECT_EQ(gen.draws, 0u);

    // Copied before the step, so that it can repeat the draws of the volley.
    GameGenerator replay = gen;
    StepFireworks(fireworks, gen, played.Sound());
    EXPECT_EQ(played.sounds, std::vector<std::string>(5, "SND_FW1"));
    // Starting from the stepped rockets carries over what a launch leaves alone, such as life.
    // Equality then also shows that the new volley has not moved yet within the step.
    TFireworks expected = fireworks;
    StartFireworks(expected, replay);
    for (size_t i = 0; i < fireworks.size(); ++i) EXPECT_TRUE(fireworks[i] == expected[i]) << "rocket " << i;
    EXPECT_EQ(fireworks[0].state, ROCKET_RISING);
}

TEST(Fireworks, IdleRocketsLaunchSilentlyYetLeaveNothingInSightForOneStep) {
    // A step that finds all five idle launches them, counts nothing yet, and
    // so sends a whole volley straight after: only that volley sounds.
    TFireworks fireworks{};
    GameGenerator gen = Seeded(5);
    Played played;
    StepFireworks(fireworks, gen, played.Sound());
    EXPECT_EQ(played.sounds, std::vector<std::string>(5, "SND_FW1"));
    // Two launches of five rockets at 404 draws each.
    EXPECT_EQ(gen.draws, 2u * 5 * 404);
}

TEST(Fireworks, EraseBlackensEverySparkAndDrawSkipsIdleRockets) {
    Screen screen;
    // The field of 1024 x 768 units is scaled into this area: 512 across becomes 10 + 512 x 100 /
    // 1024 = 60. A spark on the field's far corner lands on (110, 70) and is still plotted.
    screen.area = {10, 10, 110, 70};  // 100 x 60 pixels inside a larger window
    TFireworks fireworks;
    fireworks[0] = Uniform(ROCKET_IDLE, {0, 0, 0, 0, 0});                        // (10, 10)
    fireworks[1] = Uniform(ROCKET_RISING, {512 * U, 384 * U, 0, 0, 0});          // (60, 40)
    fireworks[2] = Uniform(ROCKET_EXPLODING, {1024 * U, 768 * U, 0, 0, 31}, 2);  // (110, 70)
    fireworks[3] = Uniform(ROCKET_EXPLODING, {1100 * U, 384 * U, 0, 0, 31}, 0);  // (117, 40): off the area
    fireworks[4] = Uniform(ROCKET_EXPLODING, {256 * U, 192 * U, 0, 0, 0}, 1);    // (35, 25)
    // A reference, so it shows what each later Erase and Draw did to the picture.
    const Picture& picture = screen.picture;

    screen.Erase(fireworks);
    for (PixelPos p : {PixelPos{10, 10}, PixelPos{60, 40}, PixelPos{110, 70}, PixelPos{35, 25}})
        EXPECT_EQ(picture.at(p.x, p.y), 0x000000u) << p.x << "," << p.y;
    // Four pixels for five rockets: the idle and the burnt-out one are erased too, and only the
    // one off the area leaves no mark.
    EXPECT_EQ(screen.NotWhite(), 4u);

    screen.picture.pixels.assign(picture.pixels.size(), 0xFFFFFF);
    screen.Draw(fireworks);
    EXPECT_EQ(picture.at(10, 10), 0xFFFFFFu);
    // A rising rocket is grey whatever its life, which is 0 here.
    EXPECT_EQ(picture.at(60, 40), 0xC0C0C0u);
    EXPECT_EQ(picture.at(110, 70), 0xF80000u);
    EXPECT_EQ(picture.at(35, 25), 0x000000u) << "a burnt-out spark is still plotted, in black";
    EXPECT_EQ(screen.NotWhite(), 3u);
}

TEST(Fireworks, ASparkFadesByEightPerTickInItsRocketsChannels) {
    const struct {
        int32_t kind, life;
        uint32_t color;
    } cases[] = {
        {0, 31, 0xF8F8F8}, {1, 31, 0x00F800}, {2, 31, 0xF80000}, {3, 31, 0xF8F800},
        {3, 32, 0x000000}, {0, 1, 0x080808},  {2, 16, 0x800000}, {1, 0, 0x000000},
    };
    // A channel is life times 8: 16 gives 0x80. At 32 the product is 256, which does not fit a
    // byte and shows as black, without spilling into the next channel.
    for (auto c : cases) {
        Screen screen;
        TFireworks fireworks;
        fireworks.fill(Uniform(ROCKET_EXPLODING, {300 * U, 300 * U, 0, 0, c.life}, c.kind));
        screen.Draw(fireworks);
        EXPECT_EQ(screen.At(fireworks[0].particles[0]), c.color) << c.kind << " at life " << c.life;
        // All five rockets share one place, so exactly one pixel changes, even when the spark is
        // black.
        EXPECT_EQ(screen.NotWhite(), 1u);
    }
}
