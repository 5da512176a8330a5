// The game's sounds: plain PCM WAVE, mono, 8 bits, at their sample rates,
// about their lengths, never clipped and silent at both ends.
#include "tests/resources/resource_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Parses the embedded sounds as RIFF chunks and checks format, rate, length and loudness against a
// table. ParseWave fills a Wave from raw bytes, and both parameterized tests look a resource up by
// name, parse it and only then inspect the fields. The samples are a span into the bytes passed
// in, not a copy, so a Wave must not outlive those bytes. A test runs once for each table entry,
// so a new sound needs only a new row.
struct Wave {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint32_t fmtSize = 0;
    std::span<const uint8_t> samples;
};

// Walks the RIFF chunks; nothing when the structure does not hold together.
std::optional<Wave> ParseWave(std::span<const uint8_t> b) {
    if (!HasTag(b, 0, "RIFF") || !HasTag(b, 8, "WAVE")) return std::nullopt;
    // The size field leaves out the eight bytes of the tag and itself, hence the 8. Adding in 64
    // bits keeps a size near 2^32 from wrapping to a small end that would pass the check below.
    const uint64_t riffEnd = 8 + uint64_t(Le32(b, 4));
    if (riffEnd > b.size()) return std::nullopt;
    Wave wave;
    bool haveFormat = false, haveData = false;
    uint64_t at = 12;
    while (at + 8 <= riffEnd) {
        const uint64_t size = Le32(b, size_t(at + 4));
        const uint64_t body = at + 8;
        if (body + size > riffEnd) return std::nullopt;
        if (HasTag(b, size_t(at), "fmt ")) {
            if (size < 16) return std::nullopt;
            wave.fmtSize = uint32_t(size);
            wave.format = Le16(b, size_t(body));
            wave.channels = Le16(b, size_t(body + 2));
            wave.rate = Le32(b, size_t(body + 4));
            wave.bytesPerSecond = Le32(b, size_t(body + 8));
            wave.blockAlign = Le16(b, size_t(body + 12));
            wave.bitsPerSample = Le16(b, size_t(body + 14));
            haveFormat = true;
        } else if (HasTag(b, size_t(at), "data")) {
            wave.samples = b.subspan(size_t(body), size_t(size));
            haveData = true;
        }
        // A 5-byte body at 20 ends at 25, and the next chunk starts at 26.
        at = body + size + size % 2;  // chunks are padded to even lengths
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return wave;
}

struct SoundCase {
    const char* name;
    uint32_t rate;
    double seconds;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class WaveResource : public testing::TestWithParam<SoundCase> {};

TEST_P(WaveResource, IsMono8BitPcmAtItsRateAndLength) {
    const SoundCase& c = GetParam();
    const EmbeddedResource* r = FindEmbedded({0, "WAVE"}, {0, c.name});
    ASSERT_NE(r, nullptr) << "WAVE " << c.name << " is not embedded";
    const std::optional<Wave> wave = ParseWave(Bytes(*r));
    ASSERT_TRUE(wave) << "not a well-formed RIFF/WAVE file with fmt and data chunks";
    EXPECT_EQ(wave->fmtSize, 16u);
    EXPECT_EQ(wave->format, 1) << "PCM";
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->rate, c.rate);
    EXPECT_EQ(wave->bitsPerSample, 8);
    EXPECT_EQ(wave->blockAlign, 1);
    EXPECT_EQ(wave->bytesPerSecond, c.rate);
    // One channel of one byte makes the byte count the sample count. For 0.01 s at 11025 the 15
    // percent margin accepts 94 to 126 samples.
    const double seconds = double(wave->samples.size()) / c.rate;
    EXPECT_LE(std::abs(seconds - c.seconds), 0.15 * c.seconds) << seconds << " s";
}

TEST_P(WaveResource, StaysInsideTheRangeAndStartsAndEndsInSilence) {
    const EmbeddedResource* r = FindEmbedded({0, "WAVE"}, {0, GetParam().name});
    ASSERT_NE(r, nullptr);
    const std::optional<Wave> wave = ParseWave(Bytes(*r));
    ASSERT_TRUE(wave && !wave->samples.empty());
    const auto [low, high] = std::minmax_element(wave->samples.begin(), wave->samples.end());
    EXPECT_GE(*low, 8) << "clipped";
    EXPECT_LE(*high, 248) << "clipped";
    EXPECT_GE(*high - *low, 40) << "hardly audible";
    // Eight-bit PCM is unsigned with 128 as its midpoint, so silence is 128 and not 0.
    EXPECT_EQ(wave->samples.front(), 128);
    EXPECT_EQ(wave->samples.back(), 128);
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(All, WaveResource,
                         testing::Values(SoundCase{"SND_SELECT", 11025, 0.01}, SoundCase{"SND_REMOVE", 22050, 0.22},
                                         SoundCase{"SND_CLOSED", 22050, 0.02}, SoundCase{"SND_DRAGON", 11025, 1.66},
                                         SoundCase{"SND_WOW", 11025, 1.01}, SoundCase{"SND_NOMOVES", 11025, 0.78},
                                         SoundCase{"SND_FW1", 11025, 1.01}, SoundCase{"SND_FW2", 11025, 0.22}),
                         [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

}  // namespace
