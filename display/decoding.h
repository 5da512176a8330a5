// The decoding of the program's own pictures, run by whoever shows how far
// it has got: the shell opens its progress box around it. With none given,
// the decoding just runs.
#pragma once

#include <functional>

using AroundDecoding = std::function<void(const std::function<void()>& decode)>;

inline void Decode(const AroundDecoding& around, const std::function<void()>& decode) {
    if (around)
        around(decode);
    else
        decode();
}
