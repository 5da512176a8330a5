/*
 * Accepts a mask only as one unbroken run of bits: 0x7C00 gives shift 10 and 5 bits.
 */
#include "platform/dib/channel.h"

#include <bit>

std::optional<Channel> ChannelFromMask(uint32_t mask, int bitCount) {
    if (mask == 0 || (bitCount < 32 && mask >> bitCount != 0)) return std::nullopt;
    int shift = std::countr_zero(mask);
    uint32_t run = mask >> shift;
    // An unbroken run plus 1 is a power of two; 64 bits keep a full 32-bit run from wrapping to 0.
    if (!std::has_single_bit(uint64_t{run} + 1)) return std::nullopt;
    return Channel{uint8_t(shift), uint8_t(std::popcount(run))};
}
