/*
 * Checks how results are placed, merged, encoded and stored in the registry, down to the bytes of
 * the value. The fixture keeps its registry in a temporary folder, and further Registry objects on
 * the same folders play another copy of the game or look at what was really written. Saving works
 * with two tables: the one shown, and the agreed one, which holds what this copy and the store
 * last had in common. The difference between them tells a save what was added or cleared here, so
 * results stored by others survive. Most checks reduce a table to its game numbers through Games,
 * which also checks that the empty entries come last.
 */
#include "records/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "platform/registry/c_registry.h"
#include "platform/text/cp1251.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/records/score_tables.h"

namespace {

// Thirty results, one second apart from 0:01:00; game numbers 1..30.
ScoreTable FullTable() {
    std::vector<tzScore> results;
    // Thirty results fill the table, so a new one either pushes game 30 at 0:01:29 out or finds no
    // place.
    for (int i = 0; i < 30; ++i) results.push_back(Result(0, 1, i, static_cast<uint16_t>(i + 1)));
    return Table(results);
}

// The game numbers of the filled entries, in table order; the check that
// every entry after them is empty comes with it.
std::vector<int> Games(const ScoreTable& table) {
    std::vector<int> games;
    size_t i = 0;
    // Stops at the first empty entry or at the end; the second loop goes on from the same index
    // and does not run for a full table.
    for (; i < table.size() && !IsEmptyScore(table[i]); ++i) games.push_back(table[i].gameNumber);
    // An empty entry must also have game number 0 and no name, so leftovers of an old result are
    // noticed.
    for (; i < table.size(); ++i) {
        EXPECT_TRUE(IsEmptyScore(table[i])) << "a filled entry after an empty one at " << i;
        EXPECT_EQ(table[i].gameNumber, 0);
        EXPECT_EQ(table[i].name[0], '\0');
    }
    return games;
}

class ScoresTest : public testing::Test {
protected:
    // Each Registry made from these paths opens the same store, as a second running copy of the
    // game would.
    RegistryFolders Folders() const { return {temp.path() / "user", temp.path() / "machine"}; }

    // The stored value as raw bytes; empty when it is missing.
    std::vector<uint8_t> StoredBytes(uint32_t* type = nullptr) {
        // A Registry of its own reads what reached the store, not what the fixture's registry may
        // hold in memory.
        Registry other(Folders());
        CRegistry key(other);
        EXPECT_EQ(other.CreateKey(HKEY_LOCAL_MACHINE, SCORES_KEY_PATH, "", &key.hKey), ERROR_SUCCESS);
        std::vector<uint8_t> bytes(4096);
        // Goes in as the room in the buffer and comes back as the length of the value, to which
        // the buffer is then cut.
        uint32_t size = static_cast<uint32_t>(bytes.size());
        if (other.QueryValue(key.hKey, SCORES_VALUE_NAME, type, bytes.data(), &size) != ERROR_SUCCESS) return {};
        bytes.resize(size);
        return bytes;
    }

    // Writes the value directly, without encoding or merging, so a test can store a wrong type, a
    // cut table or extra bytes.
    void Store(uint32_t type, std::span<const uint8_t> bytes) {
        CRegistry key(registry);
        ASSERT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, SCORES_KEY_PATH, "", &key.hKey), ERROR_SUCCESS);
        const auto size = static_cast<uint32_t>(bytes.size());
        ASSERT_EQ(registry.SetValue(key.hKey, SCORES_VALUE_NAME, type, bytes.data(), size), ERROR_SUCCESS);
    }

    // Enters a result and tells what happened around it.
    struct Entered {
        // Counts the requests for a name; order lists both callbacks as they were called. Both
        // stay at their start values when the result has no place.
        int asked = 0;
        std::vector<std::string> order;
    };
    // Runs EnterScore with a fixed date and a name callback that records its call. The caller's
    // table is changed in place, while the agreed copy is dropped at the end.
    Entered Enter(ScoreTable& table, GameClock clock, uint16_t gameNumber, std::string name = "Игрок") {
        Entered what;
        ScoreTable agreed = table;  // as if the table had just been read
        EnterScore(
            registry, table, agreed, clock, gameNumber,
            [&] {
                ++what.asked;
                what.order.push_back("name");
                return name;
            },
            [&] {
                what.order.push_back("date");
                return ScoreDate{2025, 12, 31};
            });
        return what;
    }

    // Saves the table over what is stored, as a table that agreed with no store.
    bool Write(ScoreTable table) {
        // With an empty agreed table nothing counts as cleared here, so the save adds these
        // entries to those already stored and removes none for being absent.
        ScoreTable agreed = Table({});
        return SaveScores(registry, table, agreed);
    }

    // The order of these members matters: Folders() needs temp, and the callback writes to
    // warnings, so both must exist before the registry is built and outlive it.
    TempFolder temp;
    std::vector<std::string> warnings;
    Registry registry{Folders(), [this](const std::string& line) { warnings.push_back(line); }};
};

// Reads a little-endian number of up to 4 bytes: 34 12 gives 0x1234. at() throws when the value is
// too short instead of reading past its end.
uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t{bytes.at(at + i)} << (8 * i);
    return value;
}

}  // namespace

TEST(Scores, ANewEntryHoldsNoTime) {
    const tzScore entry;
    EXPECT_EQ(entry.hours, 0);
    EXPECT_EQ(entry.minutes, 0);
    EXPECT_EQ(entry.seconds, 0);
    // An empty entry is marked by hours of -1, not by zeros, so a table of new entries has to be
    // cleared before use.
    EXPECT_FALSE(IsEmptyScore(entry));
}

TEST(Scores, AResultGoesBeforeTheFirstSlowerEntry) {
    const ScoreTable some = Table({Result(0, 0, 10, 1), Result(0, 0, 20, 2), Result(0, 0, 20, 3), Result(1, 0, 0, 4)});
    const ScoreTable full = FullTable();  // 0:01:00 .. 0:01:29
    ScoreTable leftovers = Table({Result(0, 0, 10, 1)});
    // Summed blindly, these empty entries would be the fastest of all. The last case expects
    // 0:00:20 at place 1, so emptiness must be looked at before the time.
    for (size_t i = 1; i < leftovers.size(); ++i) leftovers[i].minutes = 60;  // -1:60:00 is 0 seconds
    struct Case {
        const char* what;
        // A reference, so the large tables are not copied. The temporary in the first case lives
        // as long as the array, because it is bound in brace initialisation of an aggregate.
        const ScoreTable& table;
        GameClock clock;
        std::optional<size_t> place;
    };
    // An equal time goes behind the ones already there, hence place 3 for 0:00:20 and none for
    // 0:01:29 in the full table. 1193045:28:16 is 4294963696 seconds, which is 2^32 - 3600, or
    // -1:00:00 taken as an unsigned 32-bit number. That ties with an empty entry and gets no
    // place; one second less does.
    const Case cases[] = {
        {"into an empty table", Table({}), {5, 0, 0}, 0},
        {"fastest", some, {0, 0, 9}, 0},
        {"equal times stay ahead", some, {0, 0, 20}, 3},
        {"between", some, {0, 0, 21}, 3},
        {"hours count 3600", some, {0, 59, 59}, 3},
        {"equal to the slowest", some, {1, 0, 0}, 4},
        {"slower than all", some, {2, 0, 0}, 4},
        {"full, faster than the last", full, {0, 1, 28}, 29},
        {"full, equal to the last", full, {0, 1, 29}, std::nullopt},
        {"full, slower than all", full, {0, 1, 30}, std::nullopt},
        {"full, fastest", full, {0, 0, 0}, 0},
        {"minutes out of range", some, {0, 60, 0}, std::nullopt},
        {"seconds out of range", some, {0, 0, -1}, std::nullopt},
        {"negative hours", some, {-1, 0, 0}, std::nullopt},
        {"as slow as an empty entry", some, {1193045, 28, 16}, std::nullopt},
        {"just faster than an empty entry", some, {1193045, 28, 15}, 4},
        {"an empty entry is the slowest whatever it held", leftovers, {0, 0, 20}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ScorePlace(c.table, c.clock), c.place) << c.what;
}

TEST_F(ScoresTest, TheFirstWinGoesToTheTopAndIsStored) {
    ScoreTable table = Table({});
    const Entered entered = Enter(table, {1, 2, 3}, 4242, "Вася");
    EXPECT_EQ(entered.order, (std::vector<std::string>{"name", "date"})) << "the date is taken once the name is in";

    const tzScore& top = table[0];
    EXPECT_EQ(std::tuple(top.hours, top.minutes, top.seconds), std::tuple(1, 2, 3));
    EXPECT_EQ(std::tuple(top.year, top.month, top.day), std::tuple(2025, 12, 31));
    EXPECT_EQ(top.gameNumber, 4242);
    EXPECT_EQ(ScoreName(top), "Вася");
    // The entry itself holds one byte per letter; ScoreName above turns them back into UTF-8.
    EXPECT_EQ(std::string(top.name.data()), "\xC2\xE0\xF1\xFF") << "Windows-1251 bytes";
    EXPECT_EQ(Games(table), std::vector<int>{4242});

    // Nothing was saved explicitly here: EnterScore stores the table itself, and the value must be
    // exactly its encoded form.
    const ScoresImage stored = EncodeScores(table);
    EXPECT_EQ(StoredBytes(), std::vector<uint8_t>(stored.begin(), stored.end()));
}

TEST_F(ScoresTest, AFasterResultPushesTheSlowestOutOfAFullTable) {
    ScoreTable table = FullTable();
    const Entered entered = Enter(table, {0, 1, 5}, 999);
    EXPECT_EQ(entered.asked, 1);
    std::vector<int> expected;
    for (int game = 1; game <= 29; ++game) expected.push_back(game);
    // Games 1 to 6 hold 0:01:00 to 0:01:05, so the new 0:01:05 lands at index 6, and game 30 falls
    // off the end.
    expected.insert(expected.begin() + 6, 999);  // after 0:01:05, which was there first
    EXPECT_EQ(Games(table), expected);
    EXPECT_EQ(table[29].gameNumber, 29);
    // Index 7 now holds game 7 with 0:01:06. Time and name are checked too, since the game numbers
    // alone would not show a half-moved entry.
    EXPECT_EQ(table[7].seconds, 6) << "the moved entries are whole";
    EXPECT_EQ(ScoreName(table[7]), "Игрок");
    EXPECT_EQ(StoredBytes().size(), SCORES_VALUE_BYTES);
}

TEST_F(ScoresTest, AResultWithNoPlaceAsksNothingAndStoresNothing) {
    // An equal time, two slower ones, and 60 seconds. The last would tie with game 1 and earn a
    // place if it were carried over to 0:01:00, but it is out of range and refused.
    for (GameClock clock : {GameClock{0, 1, 29}, GameClock{0, 1, 30}, GameClock{7, 0, 0}, GameClock{0, 0, 60}}) {
        ScoreTable table = FullTable();
        const Entered entered = Enter(table, clock, 999);
        EXPECT_EQ(entered.asked, 0);
        EXPECT_TRUE(entered.order.empty());
        EXPECT_EQ(table, FullTable());
    }
    // FullTable was never stored in this test, so any bytes found here would come from Enter.
    EXPECT_TRUE(StoredBytes().empty());
}

TEST(Scores, MergingKeepsOthersResultsAndOurChanges) {
    // b and d share the time 0:00:20 and differ in game number, which makes the order of a tie
    // visible.
    const tzScore a = Result(0, 0, 10, 1), b = Result(0, 0, 20, 2), c = Result(0, 0, 30, 3), d = Result(0, 0, 20, 4);
    const ScoreTable full = FullTable();  // 0:01:00 .. 0:01:29
    std::vector<tzScore> slower;          // twelve, 0:02:00 .. 0:02:11, games 101..
    for (int i = 0; i < 12; ++i) slower.push_back(Result(0, 2, i, static_cast<uint16_t>(101 + i)));
    std::vector<int> fullThenSlower;
    // Only games 1 to 30: the full table ends at 0:01:29, so the twelve slower results from
    // 0:02:00 on find no room.
    for (int game = 1; game <= 30; ++game) fullThenSlower.push_back(game);
    struct Case {
        const char* what;
        // What is stored, what was last agreed on, and what this copy holds. An entry in table but
        // not in agreed was won here and is added; one in agreed but not in table was cleared here
        // and is removed from now.
        ScoreTable now, agreed, table;
        std::vector<int> games;
    };
    // In the second case b is new here and c new in the store, so both stay beside a. In the
    // fifth, a and b were agreed on and are gone from the table, so only c is left.
    const Case cases[] = {
        {"nothing stored, nothing changed", Table({}), Table({}), Table({}), {}},
        {"a win added to what others stored", Table({a, c}), Table({a}), Table({a, b}), {1, 2, 3}},
        {"the same entry once", Table({a, b}), Table({}), Table({b, a}), {1, 2}},
        {"equal times: the stored one first", Table({b}), Table({}), Table({d}), {2, 4}},
        {"an entry cleared here goes", Table({a, b, c}), Table({a, b}), Table({}), {3}},
        {"what we never saw stays after a clearing", Table({c}), Table({a}), Table({}), {3}},
        {"thirty at most, fastest first", Table(slower), Table({}), full, fullThenSlower},
        {"a full table pushed off by others", full, Table({}), Table({Result(0, 1, 59, 99)}), fullThenSlower},
    };
    for (const Case& c : cases) EXPECT_EQ(Games(MergeScores(c.now, c.agreed, c.table)), c.games) << c.what;
}

TEST_F(ScoresTest, ResultsStoredByOthersMeanwhileAreKept) {
    // This copy read two results at its start.
    ScoreTable table = Table({Result(0, 3, 0, 1), Result(0, 4, 0, 2)});
    ASSERT_TRUE(Write(table));

    // Meanwhile another copy of the game wins twice, and an import adds ten.
    Registry other(Folders());
    ScoreTable theirs;
    ASSERT_TRUE(ReadScores(other, theirs));
    // Taken before the win is added; otherwise the save would find no difference and could not
    // tell that the result is new.
    ScoreTable theirsAgreed = theirs;
    // Index 2 is the first free entry, so 0:01:00 stands behind 0:04:00 for now; the merge in the
    // save puts it in order.
    theirs[2] = Result(0, 1, 0, 50);
    ASSERT_TRUE(SaveScores(other, theirs, theirsAgreed));
    theirs[3] = Result(0, 2, 0, 51);
    ASSERT_TRUE(SaveScores(other, theirs, theirsAgreed));
    std::vector<tzScore> imported;
    for (int i = 0; i < 10; ++i) imported.push_back(Result(1, 0, i, static_cast<uint16_t>(60 + i)));
    // An import agreed with nothing before, so it adds its ten results and leaves the four stored
    // ones alone.
    ASSERT_TRUE(Write(Table(imported)));

    // This table still knows only games 1 and 2. The save has to bring in the twelve others, which
    // makes fifteen with the new 0:03:30 between 0:03:00 and 0:04:00.
    Enter(table, {0, 3, 30}, 3);
    const std::vector<int> all = {50, 51, 1, 3, 2, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69};
    EXPECT_EQ(Games(table), all) << "the table shows what is stored";
    ScoreTable stored;
    ASSERT_TRUE(ReadScores(other, stored));
    EXPECT_EQ(Games(stored), all);
}

TEST_F(ScoresTest, ADamagedTableIsSaidOnceAndKeptAsideBeforeAnyWrite) {
    std::vector<tzScore> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(Result(0, 3, i, static_cast<uint16_t>(i + 1)));
    ASSERT_TRUE(Write(Table(twelve)));
    const std::filesystem::path file = Folders().machine / "machine.reg";
    const std::string whole = ReadWholeFile(file);
    std::string badDigit = whole;
    // The data starts 5 characters after the match, so 9 is the second digit of the second byte in
    // text such as 00,00.
    badDigit[whole.find("=hex:") + 9] = 'g';
    // The longest fixed cut is at 1200 characters, so a shorter file would leave that case
    // undamaged.
    ASSERT_GT(whole.size(), 1200u);

    const struct {
        const char* what;
        std::string damaged;
    } cases[] = {
        {"cut at 300 bytes", whole.substr(0, 300)},
        {"cut at 420 bytes", whole.substr(0, 420)},
        {"cut at 700 bytes", whole.substr(0, 700)},
        {"cut at 1200 bytes", whole.substr(0, 1200)},
        {"cut after a line", whole.substr(0, whole.find('\n', 1200) + 1)},
        {"one bad hex digit", badDigit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous case together with the copy kept aside, which would
        // otherwise be counted below.
        std::filesystem::remove_all(Folders().machine);
        WriteWholeFile(file, c.damaged);
        std::vector<std::string> said;
        // A new Registry for each case, so that damage already reported in one case does not
        // silence the next.
        Registry game(Folders(), [&said](const std::string& line) { said.push_back(line); });
        ScoreTable table;
        ASSERT_TRUE(ReadScores(game, table));
        // The second read is there to show that the same damage is not reported again.
        ASSERT_TRUE(ReadScores(game, table));
        // Fewer than twelve is enough: how many entries survive depends on where the file was cut.
        EXPECT_LT(Games(table).size(), 12u);
        ASSERT_EQ(said.size(), 1u) << "damage is told once";
        EXPECT_NE(said[0].find("machine.reg"), std::string::npos) << said[0];
        EXPECT_EQ(ReadWholeFile(file), c.damaged) << "reading writes nothing";

        // A win then keeps the damaged file aside, whole, before storing the table.
        ScoreTable agreed = table;
        // The first free entry; it exists because fewer than twelve results were read.
        table[Games(table).size()] = Result(0, 0, 5, 999);
        ASSERT_TRUE(SaveScores(game, table, agreed));
        // The full name of the kept file is not fixed here, so it is found by its prefix, and
        // there must be exactly one.
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(Folders().machine))
            if (entry.path().filename().string().starts_with("machine.reg.broken-")) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadWholeFile(kept[0]), c.damaged);
        ASSERT_EQ(said.size(), 2u);
        // The second message must name the kept file, so the player can find it.
        EXPECT_NE(said[1].find(std::filesystem::path(kept[0]).filename().string()), std::string::npos) << said[1];
    }
}

TEST_F(ScoresTest, NamesAreStoredAsWindows1251AndCut) {
    std::string sixty;
    // Both letters take two bytes in UTF-8 and one in Windows-1251. The name field has 50 bytes
    // with its closing zero, so 49 of the 60 letters fit.
    for (int i = 0; i < 60; ++i) sixty += i % 2 ? "ж" : "Ё";
    std::string fortyNine;
    for (int i = 0; i < 49; ++i) fortyNine += i % 2 ? "ж" : "Ё";
    // The lengths 7 and 12 are given because a string built from a plain literal would end at the
    // zero byte. The name is cut at that byte, and when nothing stands before it, the default name
    // is used. A character that Windows-1251 lacks becomes one question mark.
    const struct {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"", "Анонимно"},
        {sixty, fortyNine},
        {std::string(49, 'a'), std::string(49, 'a')},
        {std::string(50, 'a'), std::string(49, 'a')},
        {std::string("\0hidden", 7), "Анонимно"},
        {std::string("Петя\0hidden", 12), "Петя"},
        {"Smile 😀", "Smile ?"},
        {"bad \xFF utf-8", "bad ? utf-8"},
    };
    for (const auto& c : cases) {
        // Store replaces the value outright, where Write would merge. An old entry with the same
        // 0:05:00 would stay ahead of the new one, and table[0] would show the previous name.
        Store(REG_BINARY, EncodeScores(Table({})));  // the last case's entry is no longer stored
        ScoreTable table = Table({});
        Enter(table, {0, 5, 0}, 1, c.typed);
        const std::string bytes = Utf8ToCp1251(c.stored);
        EXPECT_EQ(std::string(table[0].name.data()), bytes) << c.typed;
        // The rest of the field must be zero, so no part of another name gets stored behind the
        // end.
        EXPECT_TRUE(std::all_of(table[0].name.begin() + static_cast<ptrdiff_t>(bytes.size()), table[0].name.end(),
                                [](char b) { return b == '\0'; }))
            << c.typed;
        EXPECT_EQ(ScoreName(table[0]), c.stored) << c.typed;
    }
}

TEST_F(ScoresTest, TheTableRoundTripsThroughTheRegistryInItsStoredLayout) {
    // Chosen to show the layout: 0x1234 has two different bytes, 65535 is the largest game number,
    // and 49 letters fill the name up to its closing zero.
    ScoreTable table = Table({Result(0, 3, 7, 0x1234, "Ёж"), Result(123456, 59, 58, 65535, std::string(49, 'x'))});
    table[0].year = 0x07E9;
    table[0].month = 11;
    table[0].day = 30;
    ASSERT_TRUE(Write(table));

    uint32_t type = REG_NONE;
    const std::vector<uint8_t> raw = StoredBytes(&type);
    EXPECT_EQ(type, REG_BINARY);
    // Thirty entries of 68 bytes: hours, minutes and seconds at 0, 4 and 8, the year at 12, month
    // and day at 14 and 15, the game number at 16 and 50 bytes of name at 18.
    ASSERT_EQ(raw.size(), 2040u);
    EXPECT_EQ(Le(raw, 0, 4), 0u);
    EXPECT_EQ(Le(raw, 4, 4), 3u);
    EXPECT_EQ(Le(raw, 8, 4), 7u);
    EXPECT_EQ(Le(raw, 12, 2), 0x07E9u);
    EXPECT_EQ(raw[14], 11);
    EXPECT_EQ(raw[15], 30);
    EXPECT_EQ(Le(raw, 16, 2), 0x1234u);
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 18, raw.begin() + 21), (std::vector<uint8_t>{0xA8, 0xE6, 0}));
    EXPECT_EQ(Le(raw, 68 + 0, 4), 123456u);
    EXPECT_EQ(Le(raw, 68 + 16, 2), 65535u);
    // The 49th letter is at offset 48 of the name, and the closing zero follows it.
    EXPECT_EQ(raw[68 + 18 + 48], 'x');
    EXPECT_EQ(raw[68 + 18 + 49], 0);
    for (size_t i = 2; i < 30; ++i) {
        EXPECT_EQ(Le(raw, i * 68, 4), 0xFFFFFFFFu) << "empty entry " << i;
        // Four bytes from offset 12 cover year, month and day in one check.
        EXPECT_EQ(Le(raw, i * 68 + 12, 4), 0u) << "empty entry " << i;
        EXPECT_EQ(raw[i * 68 + 18], 0) << "empty entry " << i;
    }

    Registry other(Folders());
    // Starts full, so that equality also proves that reading replaced the entries the stored table
    // leaves empty.
    ScoreTable read = FullTable();
    ASSERT_TRUE(ReadScores(other, read));
    EXPECT_EQ(read, table);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ScoresTest, NoStoredValueAndAClearedTableReadAsEmpty) {
    ScoreTable table = FullTable();
    ASSERT_TRUE(ReadScores(registry, table));
    EXPECT_TRUE(Games(table).empty());

    table = FullTable();
    ScoreTable agreed = Table({});
    ASSERT_TRUE(SaveScores(registry, table, agreed));
    // After a save that succeeds, agreed equals the stored table. The clearing below depends on
    // it: with an empty agreed table, the merge would take the thirty results for someone else's
    // and keep them.
    EXPECT_EQ(agreed, FullTable());
    ClearScores(table);
    ASSERT_TRUE(SaveScores(registry, table, agreed));
    ScoreTable read = FullTable();
    ASSERT_TRUE(ReadScores(registry, read));
    EXPECT_TRUE(Games(read).empty());
}

TEST(Scores, AKeyThatCannotBeOpenedLeavesTheTableEmptyAndStoresNothing) {
    TempFolder temp;
    WriteWholeFile(temp.path() / "plain-file", "x");
    // The machine folder would have to lie inside a plain file, so it cannot be created.
    Registry registry({temp.path() / "user", temp.path() / "plain-file" / "machine"}, [](const std::string&) {});
    ScoreTable table = FullTable();
    ScoreTable agreed = Table({});
    EXPECT_FALSE(SaveScores(registry, table, agreed));
    // Had agreed moved on despite the failure, the next save would take these results for stored
    // ones and treat their absence as a clearing by others.
    EXPECT_EQ(agreed, Table({})) << "left as it was";
    // Where no branch file can be, there is no table to read.
    EXPECT_TRUE(ReadScores(registry, table));
    EXPECT_TRUE(Games(table).empty());
    EXPECT_EQ(ReadWholeFile(temp.path() / "plain-file"), "x");
}

// A result the store refused stays in the table, goes with the next save
// that the store takes, and until then is named as lost.
TEST(Scores, AResultThatCouldNotBeStoredGoesWithTheNextSave) {
    TempFolder temp;
    // A file stands where the folder should be; removing it later lets the same Registry succeed.
    WriteWholeFile(temp.path() / "machine", "in the way");
    Registry registry({temp.path() / "user", temp.path() / "machine"}, [](const std::string&) {});
    ScoreTable table = Table({});
    ScoreTable agreed = table;
    const auto name = [] { return std::string("Маша"); };
    const auto today = [] { return ScoreDate{2026, 12, 18}; };
    EXPECT_FALSE(EnterScore(registry, table, agreed, GameClock{0, 2, 5}, 41, name, today));
    EXPECT_EQ(registry.LastFileError(), ENOTDIR);
    EXPECT_EQ(Games(table), (std::vector<int>{41}));
    // The result is in the table but not in agreed, and that difference both names it as lost and
    // sends it with the next save.
    EXPECT_EQ(Games(agreed), (std::vector<int>{}));
    EXPECT_EQ(ScoresNotStoredLine(table, agreed, ENOTDIR),
              "velmora-tanzuri: the high-score table could not be stored: Not a directory; lost: Маша in game 41 at "
              "0:02:05");

    std::filesystem::remove(temp.path() / "machine");
    EXPECT_TRUE(EnterScore(registry, table, agreed, GameClock{0, 3, 0}, 42, name, today));
    // Only game 42 was entered this time; game 41 went along because it was still missing from
    // agreed.
    EXPECT_EQ(Games(agreed), (std::vector<int>{41, 42}));
    ScoreTable stored;
    ASSERT_TRUE(ReadScores(registry, stored));
    EXPECT_EQ(Games(stored), (std::vector<int>{41, 42}));

    // Now the table holds nothing that agreed lacks, so no result is lost and the line says
    // instead that the stored table stays.
    ClearScores(table);
    EXPECT_EQ(ScoresNotStoredLine(table, agreed, ENOSPC),
              "velmora-tanzuri: the high-score table could not be stored: No space left on device; the table stays "
              "as it was stored");
}

// Each case damages the stored form of four good results, games 1..4 at
// 0:00:10, 0:00:20, 0:00:30 and 0:00:40, and names the games that survive.
TEST(Scores, BrokenStoredEntriesAreDroppedAndTheRestKeptInOrder) {
    const ScoresImage good =
        EncodeScores(Table({Result(0, 0, 10, 1), Result(0, 0, 20, 2), Result(0, 0, 30, 3), Result(0, 0, 40, 4)}));
    using Bytes = std::vector<uint8_t>;
    // Writes a little-endian number into one entry. It works on its own copy of the bytes, so the
    // good image stays intact and calls can be nested.
    auto put = [](Bytes bytes, size_t entry, size_t offset, uint32_t value, size_t size) {
        for (size_t i = 0; i < size; ++i) bytes[entry * 68 + offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    const Bytes all(good.begin(), good.end());
    // Damages game 2 alone, which is why most cases below expect games 1, 3 and 4.
    auto second = [&](size_t offset, uint32_t value, size_t size) { return put(all, 1, offset, value, size); };
    Bytes longer = all;
    longer.insert(longer.end(), all.begin(), all.begin() + 68);  // a 31st entry, faster than all
    // Sets the extra entry to 0:00:01. If it were read, it would come first as a second game 1.
    longer = put(longer, 30, 8, 1, 4);
    Bytes unnamed = all;
    // Fills the 50 bytes of the name, which leaves no closing zero.
    std::fill(unnamed.begin() + 68 + 18, unnamed.begin() + 68 + 68, 'n');
    Bytes swapped = all;
    // Exchanges the first and the last filled entry, so the stored order is 4, 2, 3, 1.
    std::swap_ranges(swapped.begin(), swapped.begin() + 68, swapped.begin() + 3 * 68);
    const Bytes tie = put(all, 3, 8, 20, 4);  // game 4 now ties with game 2, after it
    // Thirty entries of three times, interleaved: each time's games keep their order.
    std::vector<tzScore> interleaved;
    std::vector<int> byTime[3];
    for (int i = 0; i < 30; ++i) {
        interleaved.push_back(Result(0, 0, 12 - i % 3, static_cast<uint16_t>(i + 1)));
        // Bucket 0 takes the fastest time: i = 2 is game 3 with 10 seconds, i = 0 is game 1 with
        // 12 seconds in bucket 2. Joined, the buckets begin with 3, 6, 9.
        byTime[2 - i % 3].push_back(i + 1);
    }
    const ScoresImage mixed = EncodeScores(Table(interleaved));
    std::vector<int> mixedGames;
    for (const auto& games : byTime) mixedGames.insert(mixedGames.end(), games.begin(), games.end());

    // 67 bytes are one short of an entry and give nothing; 2 * 68 + 30 give two. The entries are
    // dated 29 February 2024, a leap year, so day 29 is valid and only day 30 fails.
    const struct {
        const char* what;
        Bytes stored;
        std::vector<int> games;
    } cases[] = {
        {"as written", all, {1, 2, 3, 4}},
        {"nothing", {}, {}},
        {"part of one entry", Bytes(all.begin(), all.begin() + 67), {}},
        {"two whole entries and a part", Bytes(all.begin(), all.begin() + 2 * 68 + 30), {1, 2}},
        {"longer than 30 entries", longer, {1, 2, 3, 4}},
        {"month 0", second(14, 0, 1), {1, 3, 4}},
        {"month 13", second(14, 13, 1), {1, 3, 4}},
        {"day 0", second(15, 0, 1), {1, 3, 4}},
        {"day 32", second(15, 32, 1), {1, 3, 4}},
        {"30 February", second(15, 30, 1), {1, 3, 4}},
        {"year of three digits", second(12, 999, 2), {1, 3, 4}},
        {"year 0", second(12, 0, 2), {1, 3, 4}},
        {"minutes 60", second(4, 60, 4), {1, 3, 4}},
        {"minutes -1", second(4, 0xFFFFFFFF, 4), {1, 3, 4}},
        {"seconds 60", second(8, 60, 4), {1, 3, 4}},
        {"hours -2", second(0, 0xFFFFFFFE, 4), {1, 3, 4}},
        {"hours past any real game", second(0, 0x7FFFFFFF, 4), {1, 3, 4}},
        {"name without its zero byte", unnamed, {1, 3, 4}},
        {"a filled entry after an empty one", second(0, 0xFFFFFFFF, 4), {1, 3, 4}},
        {"unordered", swapped, {1, 2, 3, 4}},
        {"ties keep their stored order", tie, {1, 2, 4, 3}},
        {"many ties, interleaved", Bytes(mixed.begin(), mixed.end()), mixedGames},
    };
    for (const auto& c : cases) EXPECT_EQ(Games(DecodeScores(c.stored)), c.games) << c.what;

    // An empty entry's leftovers are not kept.
    Bytes leftovers = put(put(second(0, 0xFFFFFFFF, 4), 1, 12, 2024, 2), 1, 18, 'x', 1);
    // Three results survive, so index 3 is the first empty entry. It must equal an untouched empty
    // one, without the year 2024 or the "x" put into its name.
    EXPECT_EQ(DecodeScores(leftovers)[3], DecodeScores(all)[29]);
}

TEST_F(ScoresTest, OnlyABinaryValueIsRead) {
    const ScoresImage image = EncodeScores(Table({Result(0, 0, 10, 1), Result(0, 0, 20, 2)}));
    // The same good bytes under a text type: the read still succeeds, but the table comes out
    // empty.
    Store(REG_SZ, image);
    ScoreTable table;
    ASSERT_TRUE(ReadScores(registry, table));
    EXPECT_TRUE(Games(table).empty());

    // 100 bytes are one entry and 32 bytes of the next, so only game 1 is read.
    Store(REG_BINARY, std::span(image).first(100));
    ASSERT_TRUE(ReadScores(registry, table));
    EXPECT_EQ(Games(table), std::vector<int>{1});

    std::vector<uint8_t> longer(image.begin(), image.end());
    // The bytes after the thirty entries are filled with 0xEE, and they must not change what is
    // read before them.
    longer.resize(MAX_VALUE_BYTES, 0xEE);
    Store(REG_BINARY, longer);
    ASSERT_TRUE(ReadScores(registry, table));
    EXPECT_EQ(Games(table), (std::vector<int>{1, 2}));
}
