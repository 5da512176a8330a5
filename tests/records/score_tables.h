// Score entries and tables for tests, built the way the game fills them.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "records/scores.h"

inline tzScore Result(int32_t hours, int32_t minutes, int32_t seconds, uint16_t gameNumber,
                      std::string_view name = "Игрок") {
    tzScore entry;
    entry.hours = hours;
    entry.minutes = minutes;
    entry.seconds = seconds;
    entry.year = 2024;
    entry.month = 2;
    entry.day = 29;
    entry.gameNumber = gameNumber;
    SetScoreName(entry, name);
    return entry;
}

// These results first, empty entries after them.
inline ScoreTable Table(const std::vector<tzScore>& results) {
    ScoreTable table;
    ClearScores(table);
    std::copy(results.begin(), results.end(), table.begin());
    return table;
}
