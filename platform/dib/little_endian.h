// Reading little-endian fields; the caller has checked that they fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline uint16_t ReadLe16(std::span<const uint8_t> bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

inline uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}
