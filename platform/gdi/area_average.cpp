#include "platform/gdi/area_average.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kLinearMax = 65535;

struct Tap {
    int32_t source;  // offset in the source rectangle
    uint32_t weight;
};

// One axis: destination pixel i covers [i * n, (i + 1) * n) and source pixel
// k covers [k * m, (k + 1) * m), in units where the whole length is m * n;
// the weight of k in i is their overlap, and each pixel's weights add to n.
std::vector<std::vector<Tap>> Taps(int32_t n, int32_t m) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) {
        const int64_t from = int64_t(i) * n, to = from + n;
        for (int32_t k = int32_t(from / m); k < n && int64_t(k) * m < to; ++k) {
            const int64_t overlap = std::min<int64_t>(to, int64_t(k + 1) * m) - std::max<int64_t>(from, int64_t(k) * m);
            if (overlap > 0) taps[size_t(i)].push_back({k, uint32_t(overlap)});
        }
    }
    return taps;
}

const std::array<uint16_t, 256>& ToLinear() {
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            t[size_t(v)] = uint16_t(std::lround(linear * kLinearMax));
        }
        return t;
    }();
    return table;
}

const std::vector<uint8_t>& ToSrgb() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(kLinearMax + 1);
        for (uint32_t v = 0; v <= kLinearMax; ++v) {
            const double linear = double(v) / kLinearMax;
            const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            t[v] = uint8_t(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        }
        return t;
    }();
    return table;
}

bool Inside(const Picture& p, int32_t x, int32_t y, int32_t w, int32_t h) {
    return p.format == PictureFormat::Color && p.IsWellFormed() && x >= 0 && y >= 0 && w <= p.width - x &&
           h <= p.height - y;
}

}  // namespace

bool AreaAverage(const Picture& src, int32_t sx, int32_t sy, int32_t sw, int32_t sh, Picture& dst, int32_t x, int32_t y,
                 int32_t w, int32_t h) {
    if (w <= 0 || h <= 0 || w > sw || h > sh || sw > kMaxAveragedWidth || !Inside(src, sx, sy, sw, sh) ||
        !Inside(dst, x, y, w, h))
        return false;
    const std::array<uint16_t, 256>& linear = ToLinear();
    const std::vector<uint8_t>& srgb = ToSrgb();
    const auto columns = Taps(sw, w);
    const auto rows = Taps(sh, h);

    // Across first: each source row becomes w means of linear light, each
    // channel 0..65535 in floats, which the compiler can do several at once.
    const float perColumn = 1.0f / float(sw), perRow = 1.0f / float(sh);
    std::vector<float> across(size_t(sh) * size_t(w) * 3);
    std::vector<float> line(size_t(sw) * 3);
    for (int32_t r = 0; r < sh; ++r) {
        const uint32_t* pixels = &src.pixels[size_t(sy + r) * size_t(src.width) + size_t(sx)];
        for (int32_t k = 0; k < sw; ++k) {
            line[3 * size_t(k)] = linear[(pixels[k] >> 16) & 0xFF];
            line[3 * size_t(k) + 1] = linear[(pixels[k] >> 8) & 0xFF];
            line[3 * size_t(k) + 2] = linear[pixels[k] & 0xFF];
        }
        float* out = &across[size_t(r) * size_t(w) * 3];
        for (int32_t i = 0; i < w; ++i) {
            float red = 0, green = 0, blue = 0;
            for (const Tap& tap : columns[size_t(i)]) {
                const float weight = float(tap.weight) * perColumn;
                red += weight * line[3 * size_t(tap.source)];
                green += weight * line[3 * size_t(tap.source) + 1];
                blue += weight * line[3 * size_t(tap.source) + 2];
            }
            out[3 * i] = red;
            out[3 * i + 1] = green;
            out[3 * i + 2] = blue;
        }
    }
    // Then down. Equal pixels stay equal: the weights add up to 1 within a
    // float's precision, far inside the half step that rounding forgives.
    std::vector<float> sums(size_t(w) * 3);
    for (int32_t j = 0; j < h; ++j) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (const Tap& tap : rows[size_t(j)]) {
            const float weight = float(tap.weight) * perRow;
            const float* in = &across[size_t(tap.source) * size_t(w) * 3];
            for (size_t k = 0; k < sums.size(); ++k) sums[k] += weight * in[k];
        }
        uint32_t* out = &dst.pixels[size_t(y + j) * size_t(dst.width) + size_t(x)];
        for (int32_t i = 0; i < w; ++i) {
            auto channel = [&](size_t k) {
                const float v = std::clamp(sums[3 * size_t(i) + k] + 0.5f, 0.0f, float(kLinearMax));
                return uint32_t(srgb[size_t(v)]);
            };
            out[i] = channel(0) << 16 | channel(1) << 8 | channel(2);
        }
    }
    return true;
}
