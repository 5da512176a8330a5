// A stored placement brought onto the screens there are now.
#include "platform/ui/on_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Checks where a stored window rectangle lands when the screens are no longer those it was stored
// on. Each table row pairs a stored rectangle and a list of work areas with the rectangle
// expected, and one loop runs BringOntoScreen over the rows and compares the four edges. The
// constants supply the usual areas and the smallest size a window may be cut down to. Rectangles
// hold edges, not sizes, so 24 to 768 is a height of 744.
constexpr Rect kPanelled{0, 24, 1024, 768};       // a panel along the top
constexpr Rect kRight{1024, 0, 2944, 1080};       // a second screen to its right
// The height comes to 478. The row with a 500 by 400 screen relies on it: a window of 650 by 500
// shrinks to 601 by 478 and no further, though it still overhangs the screen.
constexpr Size kMinimum{601, 19 + 6 * 19 + 345};  // the main window's smallest

}  // namespace

TEST(BringOntoScreen, KeepsAReachableWindowAndMovesAnyOtherTheLeastOntoAWorkArea) {
    struct Case {
        const char* what;
        std::vector<Rect> areas;
        Rect stored;
        Rect shown;
    };
    // With 100 pixels of the top edge in view (924 to 1024) the window moves; with 200 it stays.
    // Between two screens the larger shared area decides: {900, -300, 1600, 300} covers 124 by 276
    // of the first and 576 by 300 of the second, so it goes to the second.
    const Case cases[] = {
        {"wholly on the screen", {kPanelled}, {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"off the right edge, its title bar in reach", {kPanelled}, {700, 100, 1400, 600}, {700, 100, 1400, 600}},
        {"off the left edge, its title bar in reach", {kPanelled}, {-500, 100, 200, 600}, {-500, 100, 200, 600}},
        {"stored where Wayland reports every window", {kPanelled}, {-4, -28, 796, 572}, {0, 24, 800, 624}},
        {"its top a pixel under the panel", {kPanelled}, {100, 23, 800, 523}, {100, 24, 800, 524}},
        {"too little of its top edge on the screen", {kPanelled}, {924, 100, 1624, 600}, {324, 100, 1024, 600}},
        {"its title bar below the bottom edge", {kPanelled}, {100, 730, 800, 1230}, {100, 268, 800, 768}},
        {"on a screen that is gone", {kPanelled}, {3000, 200, 3700, 700}, {324, 200, 1024, 700}},
        {"larger than the screen now is", {kPanelled}, {-10, 0, 1500, 1000}, {0, 24, 1024, 768}},
        {"on a screen smaller than the smallest window",
         {{0, 0, 500, 400}},
         {50, 50, 700, 550},
         {0, 0, kMinimum.cx, kMinimum.cy}},
        {"on the second screen", {kPanelled, kRight}, {1200, 100, 2000, 700}, {1200, 100, 2000, 700}},
        {"across both screens, its title bar in reach",
         {kPanelled, kRight},
         {800, 100, 1500, 600},
         {800, 100, 1500, 600}},
        {"above both: the screen it overlaps most", {kPanelled, kRight}, {900, -300, 1600, 300}, {1024, 0, 1724, 600}},
        {"beside both: the nearest screen", {kPanelled, kRight}, {-2000, 100, -1300, 600}, {0, 100, 700, 600}},
        {"at the far corner of the numbers",
         {kPanelled},
         {INT32_MIN, INT32_MIN, INT32_MIN + 700, INT32_MIN + 500},
         {0, 24, 700, 524}},
        {"as large as the numbers go", {kPanelled}, {0, 0, INT32_MAX, INT32_MAX}, {0, 24, 1024, 768}},
        {"with no screen to go by", {}, {-4, -28, 796, 572}, {-4, -28, 796, 572}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect shown = BringOntoScreen(c.stored, c.areas, kMinimum);
        EXPECT_EQ(shown.left, c.shown.left);
        EXPECT_EQ(shown.top, c.shown.top);
        EXPECT_EQ(shown.right, c.shown.right);
        EXPECT_EQ(shown.bottom, c.shown.bottom);
    }
}
