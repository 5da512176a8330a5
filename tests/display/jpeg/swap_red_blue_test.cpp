#include "display/jpeg/swap_red_blue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every width around the fast path's five-pixel steps and its tail, in a
// row followed by bytes that must stay untouched.
TEST(SwapRedAndBlue, SwapsEveryPixelAndNothingElse) {
    for (uint32_t width = 0; width <= 40; ++width) {
        std::vector<uint8_t> row(3 * width + 8);
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37 + 11);
        std::vector<uint8_t> expected = row;
        for (uint32_t x = 0; x < width; ++x) std::swap(expected[3 * x], expected[3 * x + 2]);
        SwapRedAndBlue(row.data(), width);
        EXPECT_EQ(row, expected) << "width " << width;
    }
}

}  // namespace
