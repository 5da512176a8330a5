// libjpeg delivers red, green, blue; the program's buffers hold blue, green,
// red. The swap runs over every decoded row, so it has a fast path.
#pragma once

#include <cstdint>

// Exchanges the first and third byte of each of the width 3-byte pixels.
void SwapRedAndBlue(uint8_t* row, uint32_t width);
