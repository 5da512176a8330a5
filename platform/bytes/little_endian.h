// Little-endian integers of 1 to 4 bytes, read from and written into bytes.
// The caller states the bounds: it has checked that [at, at + size) lies
// inside the span.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline uint32_t ReadLe(std::span<const uint8_t> bytes, size_t at, size_t size) {
    assert(size <= 4 && at <= bytes.size() && size <= bytes.size() - at);
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

inline uint16_t ReadLe16(std::span<const uint8_t> bytes, size_t at) { return uint16_t(ReadLe(bytes, at, 2)); }
inline uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) { return ReadLe(bytes, at, 4); }

// The low `size` bytes of value.
inline void WriteLe(std::span<uint8_t> bytes, size_t at, uint32_t value, size_t size) {
    assert(size <= 4 && at <= bytes.size() && size <= bytes.size() - at);
    for (size_t i = 0; i < size; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

inline void WriteLe16(std::span<uint8_t> bytes, size_t at, uint16_t value) { WriteLe(bytes, at, value, 2); }
inline void WriteLe32(std::span<uint8_t> bytes, size_t at, uint32_t value) { WriteLe(bytes, at, value, 4); }

// Appends the low `size` bytes of value.
inline void AppendLe(std::vector<uint8_t>& out, uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

inline void AppendLe16(std::vector<uint8_t>& out, uint16_t value) { AppendLe(out, value, 2); }
inline void AppendLe32(std::vector<uint8_t>& out, uint32_t value) { AppendLe(out, value, 4); }
