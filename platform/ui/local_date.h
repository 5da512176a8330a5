// A calendar day as the desktop's clock gives it, and the screen's base density.
#pragma once

#include <cstdint>

struct LocalDate {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
};

// Screen pixels per inch, which is one device pixel per screen pixel.
constexpr int32_t kScreenDpi = 96;
