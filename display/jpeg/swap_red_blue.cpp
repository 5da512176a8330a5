#include "display/jpeg/swap_red_blue.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define TANZURI_SWAP_SHUFFLE 1
#endif

namespace {

void SwapBytewise(uint8_t* row, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, row += 3) {
        const uint8_t red = row[0];
        row[0] = row[2];
        row[2] = red;
    }
}

#ifdef TANZURI_SWAP_SHUFFLE
// Five pixels a step: a 16-byte load holds them and the next pixel's first
// byte, which the shuffle leaves in place. Each block is loaded before the
// one ahead of it is stored, so no load waits on an overlapping store.
__attribute__((target("ssse3"))) void SwapShuffled(uint8_t* row, uint32_t width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    uint32_t x = 0;
    if (width >= 6) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        for (; x + 11 <= width; x += 5, row += 15) {
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 15));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_shuffle_epi8(block, order));
            block = next;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_shuffle_epi8(block, order));
        x += 5;
        row += 15;
    }
    SwapBytewise(row, width - x);
}
#endif

}  // namespace

void SwapRedAndBlue(uint8_t* row, uint32_t width) {
#ifdef TANZURI_SWAP_SHUFFLE
    if (__builtin_cpu_supports("ssse3")) {
        SwapShuffled(row, width);
        return;
    }
#endif
    SwapBytewise(row, width);
}
