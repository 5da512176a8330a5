// Feeds arbitrary bytes to the reader of the stored score table. What it
// keeps must hold the table's order, end every name, and store back to
// itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "records/scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScoreTable table = DecodeScores(std::span<const uint8_t>(data, size));
    bool emptySeen = false;
    uint64_t previous = 0;
    for (const tzScore& entry : table) {
        if (IsEmptyScore(entry)) {
            emptySeen = true;
            continue;
        }
        const uint64_t seconds = uint64_t(entry.hours) * 3600 + uint64_t(entry.minutes) * 60 + uint64_t(entry.seconds);
        const bool ended = std::find(entry.name.begin(), entry.name.end(), '\0') != entry.name.end();
        if (emptySeen || seconds < previous || !ended) std::abort();
        previous = seconds;
    }
    const ScoresImage image = EncodeScores(table);
    if (DecodeScores(image) != table) std::abort();
    return 0;
}
