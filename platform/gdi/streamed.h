// Writing blocks too large for the caches: the stores go to memory without
// reading it first, which halves the traffic of a fill and lightens a copy.
// Smaller blocks stay cached for the drawing that follows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr size_t kStreamedPixels = size_t{1} << 20;

inline void StreamedFill(uint32_t* pixels, size_t count, uint32_t value) {
#if defined(__SSE2__)
    size_t i = 0;
    for (; i < count && reinterpret_cast<uintptr_t>(pixels + i) % 16 != 0; ++i) pixels[i] = value;
    const __m128i four = _mm_set1_epi32(int(value));
    for (; i + 4 <= count; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(pixels + i), four);
    _mm_sfence();
    std::fill(pixels + i, pixels + count, value);
#else
    std::fill_n(pixels, count, value);
#endif
}

// The two must not overlap.
inline void StreamedCopy(uint32_t* dst, const uint32_t* src, size_t count) {
#if defined(__SSE2__)
    size_t i = 0;
    for (; i < count && reinterpret_cast<uintptr_t>(dst + i) % 16 != 0; ++i) dst[i] = src[i];
    for (; i + 4 <= count; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    _mm_sfence();
    std::copy(src + i, src + count, dst + i);
#else
    std::memcpy(dst, src, count * sizeof(uint32_t));
#endif
}
