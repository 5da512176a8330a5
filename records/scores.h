// The table of the 30 fastest won games, shared by everyone on the machine:
// kept in memory by its owner and stored as one binary value of 30 plain
// 68-byte entries in the machine-wide registry branch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/registry/registry.h"

// The settings use the same path in the current user's branch.
inline constexpr std::string_view SCORES_KEY_PATH = "Software\\Orbisk\\Tanzuri";
inline constexpr std::string_view SCORES_KEY_CLASS = "Orbisk";
inline constexpr std::string_view SCORES_VALUE_NAME = "Scores";

constexpr size_t SCORE_ENTRIES = 30;
constexpr size_t SCORE_ENTRY_BYTES = 68;
constexpr size_t SCORES_VALUE_BYTES = SCORE_ENTRIES * SCORE_ENTRY_BYTES;  // 2040
constexpr size_t SCORE_NAME_BYTES = 50;                                   // the zero byte included
constexpr size_t SCORE_NAME_MAX_CHARS = SCORE_NAME_BYTES - 1;

constexpr int32_t EMPTY_SCORE_HOURS = -1;

// The name stored for a winner who typed none.
inline constexpr std::string_view ANONYMOUS_NAME = "Анонимно";

struct tzScore {
    int32_t hours = 0;  // EMPTY_SCORE_HOURS marks an empty entry
    int32_t minutes = 0;
    int32_t seconds = 0;
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint16_t gameNumber = 0;
    std::array<char, SCORE_NAME_BYTES> name{};  // Windows-1251, ended by a zero byte

    friend bool operator==(const tzScore&, const tzScore&) = default;
};

// Filled entries first, fastest first; empty entries after them.
using ScoreTable = std::array<tzScore, SCORE_ENTRIES>;
using ScoresImage = std::array<uint8_t, SCORES_VALUE_BYTES>;

struct ScoreDate {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
};

bool IsEmptyScore(const tzScore& entry);

// The name as UTF-8, for the table's list and the companion.
std::string ScoreName(const tzScore& entry);

// Stores a UTF-8 name as Windows-1251, cut to SCORE_NAME_MAX_CHARS characters
// and at a zero character; a character the code page lacks becomes "?".
void SetScoreName(tzScore& entry, std::string_view utf8);

ScoresImage EncodeScores(const ScoreTable& table);

// What can be trusted of a stored value: whole entries up to 30 (the rest of
// a longer value and a part entry at the end are ignored). An entry with a
// time, date or name out of range is dropped, empty ones are cleared, and the
// filled entries that remain are put in order of time, ties in stored order.
ScoreTable DecodeScores(std::span<const uint8_t> stored);

void ClearScores(ScoreTable& table);

// The table as stored in the machine-wide branch; a key or value that is
// missing or not binary leaves it empty. Nothing is written, whatever the
// branch holds. False when the key could not be opened.
bool ReadScores(Registry& registry, ScoreTable& table);

// What the store should hold: now, what it holds at this moment, with the
// changes made to table since agreed (the table as the store last held it)
// put in: entries won since are added, entries cleared since are gone. The
// same entry is kept once, fastest first, ties in the order of now, then of
// table; 30 at most.
ScoreTable MergeScores(const ScoreTable& now, const ScoreTable& agreed, const ScoreTable& table);

// The value a stored "Scores" value and an incoming one make together: the
// results of both, as MergeScores keeps them. A value that is not binary
// holds no table and is taken as it stands.
RegValue MergeScoresValues(const RegValue& stored, const RegValue& incoming);

// Stores MergeScores of what is stored, agreed and table under the branch's
// lock, so results written by others meanwhile (another copy of the game,
// an import) are kept; then table and agreed are both what was stored.
// False when nothing could be stored (registry.LastFileError() tells why);
// both are left as they were then, so the next save stores them.
bool SaveScores(Registry& registry, ScoreTable& table, ScoreTable& agreed);

// The line for standard error when the table's last save failed: the reason
// and each result of table that agreed lacks, which are lost.
std::string ScoresNotStoredLine(const ScoreTable& table, const ScoreTable& agreed, int error);

// Where a result of this time enters: before the first entry that is slower,
// so equal times keep the older entry ahead. None when all 30 are filled and
// none is slower, or when the clock holds no time an entry may keep.
std::optional<size_t> ScorePlace(const ScoreTable& table, const GameClock& clock);

// Enters a won game's time: asks the winner's name (UTF-8) only when the time
// has a place, moves the slower entries down, dating the entry by today()
// once the name is in, and saves the table at once (SaveScores). False when
// that save failed: the result stays in table for the next one.
bool EnterScore(Registry& registry, ScoreTable& table, ScoreTable& agreed, const GameClock& clock, uint16_t gameNumber,
                const std::function<std::string()>& askPlayerName, const std::function<ScoreDate()>& today);
