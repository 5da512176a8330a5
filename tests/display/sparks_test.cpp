// The fireworks' field on the board area: where a spark lands, and what
// painting a row of them leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/sparks.h"

namespace {

constexpr int32_t U = SUB_UNITS;

}  // namespace

TEST(Sparks, MapOntoTheAreaWithBothFarEdgesInside) {
    const Rect board{0, 28, 800, 528};
    const struct {
        Rect area;
        int32_t x, y;
        std::optional<PixelPos> expected;
    } cases[] = {
        {board, 512 * U, 384 * U, PixelPos{400, 278}},
        {board, 0, 0, PixelPos{0, 28}},
        {board, 1024 * U, 768 * U, PixelPos{800, 528}},
        {board, 1025 * U, 769 * U, PixelPos{800, 528}},  // scaled down, still on the edge
        {board, 1026 * U, 384 * U, std::nullopt},
        {board, 512 * U, 770 * U, std::nullopt},
        {board, -1 * U, 384 * U, PixelPos{0, 278}},  // the division truncates toward zero
        {board, -257, 384 * U, std::nullopt},        // the shift floors: -2 units
        {board, 512 * U, -1, PixelPos{400, 28}},
        {board, 512 * U, -2 * U, std::nullopt},
        {Rect{100, 10, 612, 394}, 512 * U, 384 * U, PixelPos{356, 202}},
        {Rect{100, 10, 612, 394}, 255, 255, PixelPos{100, 10}},
    };
    for (const auto& c : cases) {
        std::optional<PixelPos> got = SparkPixel(c.x, c.y, c.area);
        EXPECT_EQ(got, c.expected) << c.x << "," << c.y;
    }
}

// Later dots paint over earlier ones; dots off the area paint nothing, and
// what was painted is told as one rectangle.
TEST(Sparks, PaintSetsEachDotsPixelInOrder) {
    Picture window = Picture::MakeColor(40, 30, 0xFFFFFF);
    const Rect area{10, 5, 30, 25};  // 20 x 20 pixels
    const SparkDot dots[] = {
        {0, 0, 0x112233},              // (10, 5)
        {512 * U, 384 * U, 0x445566},  // (20, 15)
        {512 * U, 384 * U, 0x778899},  // the same pixel, later
        {2000 * U, 10 * U, 0xABCDEF},  // off the area
    };
    EXPECT_EQ(PaintSparks(dots, area, window), (Rect{10, 5, 21, 16}));
    EXPECT_EQ(window.at(10, 5), 0x112233u);
    EXPECT_EQ(window.at(20, 15), 0x778899u);
    EXPECT_EQ(std::count(window.pixels.begin(), window.pixels.end(), 0xFFFFFFu), 40 * 30 - 2);
    EXPECT_EQ(PaintSparks({}, area, window), Rect{});
}
