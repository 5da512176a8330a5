/*
 * Keeps the table of fastest games sorted in memory and stores it as one binary registry value.
 * Stored bytes are not taken on faith: DecodeScores drops entries that could not be real results
 * and sorts the rest, on reading as well as on merging. A win goes through EnterScore, which finds
 * the place, asks for the name, inserts the entry and calls SaveScores. Saving merges three
 * tables, what is stored now, what was stored when last agreed, and the one in memory, so the
 * caller must keep the agreed table beside its own and pass both each time.
 */
#include "records/scores.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/files/file_error.h"
#include "platform/registry/c_registry.h"
#include "platform/text/cp1251.h"

namespace {

// Offsets within one stored entry.
constexpr size_t HOURS_AT = 0;
constexpr size_t MINUTES_AT = 4;
constexpr size_t SECONDS_AT = 8;
constexpr size_t YEAR_AT = 12;
constexpr size_t MONTH_AT = 14;
constexpr size_t DAY_AT = 15;
constexpr size_t GAME_NUMBER_AT = 16;
// The name follows the two-byte game number without padding: 18 + 50 gives the 68 bytes of an
// entry.
constexpr size_t NAME_AT = 18;
static_assert(NAME_AT + SCORE_NAME_BYTES == SCORE_ENTRY_BYTES);

// The least time an empty entry gives. A result must stay below it, or an
// empty entry would no longer count as the slowest.
constexpr uint64_t EMPTY_ENTRY_SECONDS = (uint64_t{1} << 32) - 3600;

using EntryBytes = std::span<uint8_t, SCORE_ENTRY_BYTES>;
using StoredEntry = std::span<const uint8_t, SCORE_ENTRY_BYTES>;

void Put(EntryBytes out, size_t at, uint32_t value, size_t size) { WriteLe(out, at, value, size); }

uint32_t Get(StoredEntry in, size_t at, size_t size) { return ReadLe(in, at, size); }

// Fields are written one by one at fixed offsets, so the stored form depends neither on the
// struct's padding nor on the machine's byte order. The hours of an empty entry, -1, become
// FFFFFFFF and decode to -1 again.
void EncodeScore(const tzScore& entry, EntryBytes out) {
    Put(out, HOURS_AT, static_cast<uint32_t>(entry.hours), 4);
    Put(out, MINUTES_AT, static_cast<uint32_t>(entry.minutes), 4);
    Put(out, SECONDS_AT, static_cast<uint32_t>(entry.seconds), 4);
    Put(out, YEAR_AT, entry.year, 2);
    Put(out, MONTH_AT, entry.month, 1);
    Put(out, DAY_AT, entry.day, 1);
    Put(out, GAME_NUMBER_AT, entry.gameNumber, 2);
    std::memcpy(out.data() + NAME_AT, entry.name.data(), SCORE_NAME_BYTES);
}

tzScore DecodeScore(StoredEntry in) {
    tzScore entry;
    entry.hours = static_cast<int32_t>(Get(in, HOURS_AT, 4));
    entry.minutes = static_cast<int32_t>(Get(in, MINUTES_AT, 4));
    entry.seconds = static_cast<int32_t>(Get(in, SECONDS_AT, 4));
    entry.year = static_cast<uint16_t>(Get(in, YEAR_AT, 2));
    entry.month = static_cast<uint8_t>(Get(in, MONTH_AT, 1));
    entry.day = static_cast<uint8_t>(Get(in, DAY_AT, 1));
    entry.gameNumber = static_cast<uint16_t>(Get(in, GAME_NUMBER_AT, 2));
    std::memcpy(entry.name.data(), in.data() + NAME_AT, SCORE_NAME_BYTES);
    return entry;
}

// The arithmetic is unsigned on purpose. 1:02:03 gives 3723, while an empty entry's -1 hours wrap
// round to 4294963696, above any accepted result; minutes and seconds up to 59 added to that still
// fit in 32 bits.
uint32_t ScoreSeconds(int32_t hours, int32_t minutes, int32_t seconds) {
    return static_cast<uint32_t>(hours) * 3600u + static_cast<uint32_t>(minutes) * 60u + static_cast<uint32_t>(seconds);
}

uint32_t ScoreSeconds(const tzScore& entry) { return ScoreSeconds(entry.hours, entry.minutes, entry.seconds); }

// A time the game clock can show, below every empty entry's.
bool IsResultTime(int32_t hours, int32_t minutes, int32_t seconds) {
    // The signs are checked first, because a negative number cast to 64 bits would become huge.
    // The sum is made in 64 bits so that large hours cannot wrap round to a small time and pass.
    return hours >= 0 && minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59 &&
           static_cast<uint64_t>(hours) * 3600 + static_cast<uint64_t>(minutes) * 60 + static_cast<uint64_t>(seconds) <
               EMPTY_ENTRY_SECONDS;
}

// A real calendar day with a four-digit year, as the local date gives.
bool IsWinDate(const tzScore& entry) {
    using namespace std::chrono;
    return entry.year >= 1000 && entry.year <= 9999 &&
           year_month_day(year(entry.year), month(entry.month), day(entry.day)).ok();
}

// A name without a zero byte has no end within its field, so its entry is refused.
bool HasEndedName(const tzScore& entry) {
    return std::find(entry.name.begin(), entry.name.end(), '\0') != entry.name.end();
}

bool IsTrustedResult(const tzScore& entry) {
    return IsResultTime(entry.hours, entry.minutes, entry.seconds) && IsWinDate(entry) && HasEndedName(entry);
}

// The hours alone mark an entry as empty. Minutes and seconds keep their old values, so two empty
// entries need not compare equal; test with IsEmptyScore instead.
void MakeEmpty(tzScore& entry) {
    entry.hours = EMPTY_SCORE_HOURS;
    entry.year = 0;
    entry.month = 0;
    entry.day = 0;
    entry.gameNumber = 0;
    entry.name[0] = '\0';
}

LSTATUS OpenScoresKey(Registry& registry, CRegistry& key) {
    return registry.CreateKey(HKEY_LOCAL_MACHINE, SCORES_KEY_PATH, SCORES_KEY_CLASS, &key.hKey);
}

}  // namespace

bool IsEmptyScore(const tzScore& entry) { return entry.hours == EMPTY_SCORE_HOURS; }

std::string ScoreName(const tzScore& entry) {
    // Without a zero byte the search ends at the array's end, so the view never runs past the
    // field.
    const auto end = std::find(entry.name.begin(), entry.name.end(), '\0');
    return Cp1251ToUtf8(std::string_view(entry.name.data(), static_cast<size_t>(end - entry.name.begin())));
}

void SetScoreName(tzScore& entry, std::string_view utf8) {
    std::string bytes = Utf8ToCp1251(utf8);
    // The shortest of three lengths wins: the whole text, the part before a zero character, and
    // 49. When there is no zero, find gives npos, the largest value, which never wins.
    bytes.resize(std::min({bytes.size(), bytes.find('\0'), SCORE_NAME_MAX_CHARS}));
    // Clearing the whole field removes the tail of a longer earlier name. Entries are compared
    // over all 50 bytes, so such a tail would make equal results look different.
    entry.name.fill('\0');
    std::copy(bytes.begin(), bytes.end(), entry.name.begin());
}

ScoresImage EncodeScores(const ScoreTable& table) {
    ScoresImage image{};
    for (size_t i = 0; i < SCORE_ENTRIES; ++i)
        EncodeScore(table[i], EntryBytes(image.data() + i * SCORE_ENTRY_BYTES, SCORE_ENTRY_BYTES));
    return image;
}

ScoreTable DecodeScores(std::span<const uint8_t> stored) {
    std::vector<tzScore> results;
    // A value of 100 bytes yields one entry and its last 32 bytes are ignored; one of 2100 bytes
    // yields 30.
    const size_t entries = std::min(stored.size() / SCORE_ENTRY_BYTES, SCORE_ENTRIES);
    for (size_t i = 0; i < entries; ++i) {
        const tzScore entry = DecodeScore(StoredEntry(stored.data() + i * SCORE_ENTRY_BYTES, SCORE_ENTRY_BYTES));
        if (!IsEmptyScore(entry) && IsTrustedResult(entry)) results.push_back(entry);
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const tzScore& a, const tzScore& b) { return ScoreSeconds(a) < ScoreSeconds(b); });

    ScoreTable table;
    // A default entry has 0 hours and would pass for a filled one with the time 0:00:00, so the
    // table is cleared before the results go in.
    ClearScores(table);
    std::copy(results.begin(), results.end(), table.begin());
    return table;
}

void ClearScores(ScoreTable& table) {
    for (tzScore& entry : table) MakeEmpty(entry);
}

bool ReadScores(Registry& registry, ScoreTable& table) {
    ClearScores(table);
    CRegistry key(registry);
    // Reading never writes: a missing key is an empty table, not one to create.
    const LSTATUS opened = registry.OpenKey(HKEY_LOCAL_MACHINE, SCORES_KEY_PATH, &key.hKey);
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    // Room for any value the registry keeps, so a longer one is read too.
    std::vector<uint8_t> stored(MAX_VALUE_BYTES);
    uint32_t size = static_cast<uint32_t>(stored.size());
    uint32_t type = REG_NONE;
    // A failed query or a value of another type leaves the table cleared above, and the read still
    // counts as done. The size is capped by the buffer before it is used.
    if (registry.QueryValue(key.hKey, SCORES_VALUE_NAME, &type, stored.data(), &size) == ERROR_SUCCESS &&
        type == REG_BINARY)
        table = DecodeScores(std::span(stored).first(std::min<size_t>(size, stored.size())));
    return true;
}

// Suppose agreed holds A and B, table holds A and C because B was cleared and C won, and the store
// now holds A, B and D. A stays as it is in table, B goes because agreed knew it and table no
// longer has it, D stays as someone else's new result, and C is added.
ScoreTable MergeScores(const ScoreTable& now, const ScoreTable& agreed, const ScoreTable& table) {
    auto holds = [](const ScoreTable& in, const tzScore& entry) {
        return std::find(in.begin(), in.end(), entry) != in.end();
    };
    std::vector<tzScore> merged;
    auto take = [&](const tzScore& entry) {
        // Skips empty entries and those already taken, so a result found in both tables enters
        // once.
        if (!IsEmptyScore(entry) && std::find(merged.begin(), merged.end(), entry) == merged.end())
            merged.push_back(entry);
    };
    for (const tzScore& entry : now)
        if (holds(table, entry) || !holds(agreed, entry)) take(entry);
    for (const tzScore& entry : table) take(entry);
    // Entries of now were taken first, and a stable sort keeps them ahead of equal times from
    // table.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const tzScore& a, const tzScore& b) { return ScoreSeconds(a) < ScoreSeconds(b); });

    ScoreTable result;
    ClearScores(result);
    // Cut only after sorting, so the slowest results are the ones dropped when there are more than
    // 30.
    std::copy_n(merged.begin(), std::min(merged.size(), result.size()), result.begin());
    return result;
}

RegValue MergeScoresValues(const RegValue& stored, const RegValue& incoming) {
    if (stored.type != REG_BINARY || incoming.type != REG_BINARY) return incoming;
    ScoreTable none;
    ClearScores(none);
    // With an empty agreed table no entry counts as cleared, so the merge is a plain union of both
    // values.
    const ScoresImage image = EncodeScores(MergeScores(DecodeScores(stored.data), none, DecodeScores(incoming.data)));
    return {incoming.name, REG_BINARY, std::vector<uint8_t>(image.begin(), image.end())};
}

bool SaveScores(Registry& registry, ScoreTable& table, ScoreTable& agreed) {
    CRegistry key(registry);
    if (OpenScoresKey(registry, key) != ERROR_SUCCESS) return false;
    ScoreTable merged;
    // The merge happens inside the update, on the value handed in there, and not on one read
    // earlier, which another program could have replaced meanwhile. With no stored value, or one
    // that is not binary, it starts from an empty table.
    const LSTATUS status = registry.UpdateValue(key.hKey, SCORES_VALUE_NAME, [&](const RegValue* stored) {
        ScoreTable now;
        ClearScores(now);
        if (stored && stored->type == REG_BINARY) now = DecodeScores(stored->data);
        merged = MergeScores(now, agreed, table);
        const ScoresImage image = EncodeScores(merged);
        return RegValue{std::string(SCORES_VALUE_NAME), REG_BINARY, std::vector<uint8_t>(image.begin(), image.end())};
    });
    if (status != ERROR_SUCCESS) return false;
    // Reached only after a successful store. Had agreed changed on a failure, the next merge would
    // take an unsaved win for one already stored and drop it when copied from the store or miss a
    // clearing.
    table = agreed = merged;
    return true;
}

std::string ScoresNotStoredLine(const ScoreTable& table, const ScoreTable& agreed, int error) {
    std::string line = "velmora-tanzuri: the high-score table could not be stored: " + FileErrorText(error);
    std::string lost;
    for (const tzScore& entry : table) {
        // A result in both tables is already stored, so only those missing from agreed are named.
        if (IsEmptyScore(entry) || std::find(agreed.begin(), agreed.end(), entry) != agreed.end()) continue;
        char time[48];
        std::snprintf(time, sizeof time, "%d:%02d:%02d", entry.hours, entry.minutes, entry.seconds);
        lost += (lost.empty() ? "" : ", ") + ScoreName(entry) + " in game " + std::to_string(entry.gameNumber) +
                " at " + time;
    }
    // Nothing is lost when the save that failed had no new result in it, as after a clearing.
    line += lost.empty() ? "; the table stays as it was stored" : "; lost: " + lost;
    return line;
}

// The first empty entry is always a place. With times 5:00 and 6:00 in the table, a new 5:00 gets
// index 1, behind the older equal one.
std::optional<size_t> ScorePlace(const ScoreTable& table, const GameClock& clock) {
    if (!IsResultTime(clock.hours, clock.minutes, clock.seconds)) return std::nullopt;
    const uint32_t time = ScoreSeconds(clock.hours, clock.minutes, clock.seconds);
    for (size_t i = 0; i < table.size(); ++i)
        if (IsEmptyScore(table[i]) || ScoreSeconds(table[i]) > time) return i;
    return std::nullopt;
}

// True also when the time has no place: nothing needed saving, so nothing failed.
bool EnterScore(Registry& registry, ScoreTable& table, ScoreTable& agreed, const GameClock& clock, uint16_t gameNumber,
                const std::function<std::string()>& askPlayerName, const std::function<ScoreDate()>& today) {
    // The place is found before the name is asked and used after it, so askPlayerName and today
    // must leave the table alone.
    const std::optional<size_t> place = ScorePlace(table, clock);
    if (!place) return true;

    tzScore entry;
    SetScoreName(entry, askPlayerName());
    // The test is on the stored form, so a name with nothing before its first zero character also
    // becomes the anonymous one.
    if (entry.name[0] == '\0') SetScoreName(entry, ANONYMOUS_NAME);
    entry.hours = clock.hours;
    entry.minutes = clock.minutes;
    entry.seconds = clock.seconds;
    entry.gameNumber = gameNumber;
    const ScoreDate date = today();
    entry.year = date.year;
    entry.month = date.month;
    entry.day = date.day;

    // Copying from the back keeps entries from overwriting each other, and the last one falls out.
    // For place 2, entries 2 to 28 move to 3 to 29; for place 29 nothing moves and the entry is
    // simply replaced.
    std::copy_backward(table.begin() + static_cast<ptrdiff_t>(*place), table.end() - 1, table.end());
    table[*place] = entry;
    return SaveScores(registry, table, agreed);
}
