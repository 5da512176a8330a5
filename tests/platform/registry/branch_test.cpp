/*
 * Checks case folding and Branch, the in-memory tree of registry keys and values. CreateKey hands
 * back a folded path, and the later calls on that key take this path, while the stored key keeps
 * the spelling it was first given. The tests cover names that differ only in case, the limits on
 * paths, values and counts, and deletion of a subtree. Refusals are compared by their exact
 * Windows error code.
 */
#include <gtest/gtest.h>

#include "platform/registry/branch.h"
#include "platform/registry/fold_case.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The separator goes between parts only, so Repeat("k", 3, "\\") gives k\k\k, a path three keys
// deep.
std::string Repeat(std::string_view part, size_t times, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < times; ++i) {
        if (i) out += separator;
        out += part;
    }
    return out;
}

}  // namespace

TEST(FoldCase, MatchesTheLettersPlayersUse) {
    struct Case {
        std::string_view a, b;
        bool same;
    };
    const Case cases[] = {
        {"BackgroundFile", "backgroundfile", true},
        {"TileSet", "Tileset", true},
        {"Привет", "ПРИВЕТ", true},  // а..п and р..я
        {"ёлка", "ЁЛКА", true},      // ѐ..џ
        {"Ђурђевак", "ђУРЂЕВАК", true},
        {"Été à Zürich", "ÉTÉ À ZÜRICH", true},
        {"÷", "×", false},  // symbols, not a letter pair
        {"a_", "A_", true},
        {"[", "{", false},       // ASCII beyond the letters stays
        {"\xD0", "\xD0", true},  // a lone lead byte is kept
        {"\xD1\x80", "\xD0\xA0", true},
        {"\xD1", "\xD0", false},
    };
    // Compares two truths, so folding that joins too much fails just as folding that joins too
    // little.
    for (const Case& c : cases) EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same) << c.a << " / " << c.b;
    // Folding keeps the byte length: the four Cyrillic letters take eight bytes before and after.
    EXPECT_EQ(FoldCase("Ключ").size(), std::string_view("Ключ").size());
}

TEST(Branch, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    Branch branch;
    std::string path;
    bool created = false;
    ASSERT_EQ(branch.CreateKey("", "Software\\Orbisk", &path, &created), ERROR_SUCCESS);
    EXPECT_TRUE(created);
    ASSERT_EQ(branch.CreateKey("", "SOFTWARE\\orbisk\\Ключ", &path, &created), ERROR_SUCCESS);
    EXPECT_TRUE(created);
    // The path is made of two spellings: the first call fixed Software\Orbisk, and the second,
    // though it wrote SOFTWARE\orbisk, added only its last part.
    EXPECT_EQ(branch.FindKey(path)->path, "Software\\Orbisk\\Ключ");
    ASSERT_EQ(branch.CreateKey("", "software\\ORBISK\\КЛЮЧ", &path, &created), ERROR_SUCCESS);
    EXPECT_FALSE(created);
    EXPECT_EQ(branch.keys().size(), 4u);  // the root, Software, Orbisk and Ключ

    ASSERT_EQ(branch.SetValue(path, "Sound", REG_SZ, Bytes("Yes")), ERROR_SUCCESS);
    // The length is given because a view made from a plain literal would end at the first zero
    // byte. The call replaces Sound: type and data change, the first name stays.
    ASSERT_EQ(branch.SetValue(path, "SOUND", REG_DWORD, Bytes(std::string_view("\1\0\0\0", 4))), ERROR_SUCCESS);
    const auto& values = branch.FindKey(path)->values;
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.begin()->second, (RegValue{"Sound", REG_DWORD, Bytes(std::string_view("\1\0\0\0", 4))}));
    EXPECT_EQ(branch.DeleteValue(path, "sound"), ERROR_SUCCESS);
    EXPECT_EQ(branch.DeleteValue(path, "sound"), ERROR_FILE_NOT_FOUND);
}

TEST(Branch, KeyPathsAreCheckedAndBounded) {
    struct Case {
        std::string subPath;
        LSTATUS status;
    };
    const Case cases[] = {
        {"", ERROR_SUCCESS},
        {"Software\\Orbisk\\Tanzuri", ERROR_SUCCESS},
        {"with space\\and]bracket", ERROR_SUCCESS},
        {"\\Software", ERROR_BAD_PATHNAME},
        {"Software\\", ERROR_BAD_PATHNAME},
        {"Software\\\\Orbisk", ERROR_BAD_PATHNAME},
        {"line\nbreak", ERROR_BAD_PATHNAME},
        {std::string("zero\0byte", 9), ERROR_BAD_PATHNAME},
        {Repeat("k", MAX_KEY_DEPTH, "\\"), ERROR_SUCCESS},
        {Repeat("k", MAX_KEY_DEPTH + 1, "\\"), ERROR_INVALID_PARAMETER},
        {std::string(MAX_KEY_PATH_BYTES, 'x'), ERROR_SUCCESS},
        {std::string(MAX_KEY_PATH_BYTES + 1, 'x'), ERROR_INVALID_PARAMETER},
    };
    // A fresh branch for each case, so that one key left after a refusal can only be the root.
    // Both limits are tried at the last allowed size and one past it.
    for (const Case& c : cases) {
        Branch branch;
        std::string path;
        bool created = false;
        EXPECT_EQ(branch.CreateKey("", c.subPath, &path, &created), c.status) << c.subPath.substr(0, 40);
        if (c.status != ERROR_SUCCESS) {
            EXPECT_EQ(branch.keys().size(), 1u) << "a refused path creates nothing";
        }
    }
    // Depth counts from the branch root, not from the parent given.
    Branch branch;
    std::string half;
    bool created = false;
    // Half the depth, then half plus one below it: with an even MAX_KEY_DEPTH that is one level
    // too many, although neither path is too deep alone.
    ASSERT_EQ(branch.CreateKey("", Repeat("k", MAX_KEY_DEPTH / 2, "\\"), &half, &created), ERROR_SUCCESS);
    std::string path;
    EXPECT_EQ(branch.CreateKey(half, Repeat("k", MAX_KEY_DEPTH / 2 + 1, "\\"), &path, &created),
              ERROR_INVALID_PARAMETER);
}

TEST(Branch, DeleteTreeTakesExactlyTheSubtree) {
    Branch branch;
    std::string path;
    bool created = false;
    // The names are chosen around the subtree A\B. A\Bx and A\B0 begin with the same letters but
    // are siblings, and "A B", A0 and AB only share the first letter with A.
    for (const char* key : {"A\\B\\C", "A\\Bx", "A B", "A0", "AB", "A\\B0"}) {
        ASSERT_EQ(branch.CreateKey("", key, &path, &created), ERROR_SUCCESS);
        ASSERT_EQ(branch.SetValue(path, "v", REG_NONE, {}), ERROR_SUCCESS);
    }
    EXPECT_EQ(branch.DeleteTree("A", "b"), ERROR_SUCCESS);

    std::vector<std::string> left;
    for (const auto& [folded, key] : branch.keys()) left.push_back(key.path);
    // The order is part of the check. Children follow their parent directly, before "A B",
    // although a space has a lower byte value than a backslash. Plain byte order of the paths
    // would not give this.
    EXPECT_EQ(left, (std::vector<std::string>{"", "A", "A\\B0", "A\\Bx", "A B", "A0", "AB"}));
    EXPECT_EQ(branch.DeleteTree("A", "B"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(branch.DeleteTree("", ""), ERROR_BAD_PATHNAME) << "the root stays";
    // A missing parent is reported differently from a missing child, which gave
    // ERROR_FILE_NOT_FOUND above.
    EXPECT_EQ(branch.DeleteTree("GONE", "x"), ERROR_KEY_DELETED);
}

TEST(Branch, CapsHoldAndFreedRoomCanBeReused) {
    Branch branch;
    std::string key;
    bool created = false;
    ASSERT_EQ(branch.CreateKey("", "Full", &key, &created), ERROR_SUCCESS);
    for (size_t i = 0; i < MAX_VALUES; ++i)
        ASSERT_EQ(branch.SetValue(key, std::to_string(i), REG_NONE, {}), ERROR_SUCCESS);
    std::string other;
    ASSERT_EQ(branch.CreateKey("", "Other", &other, &created), ERROR_SUCCESS);
    // Other holds no values yet and is still refused, so MAX_VALUES counts over the whole branch
    // and not per key.
    EXPECT_EQ(branch.SetValue(other, "one more", REG_NONE, {}), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(branch.SetValue(key, "0", REG_DWORD, Bytes("abcd")), ERROR_SUCCESS) << "replacing adds nothing";
    // Deleting the key must also give back the room its values took, or the next SetValue would
    // still be refused.
    ASSERT_EQ(branch.DeleteTree("", "full"), ERROR_SUCCESS);
    EXPECT_EQ(branch.SetValue(other, "one more", REG_NONE, {}), ERROR_SUCCESS);

    EXPECT_EQ(branch.SetValue(other, std::string(MAX_VALUE_NAME_BYTES + 1, 'n'), REG_NONE, {}),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(branch.SetValue(other, "big", REG_BINARY, std::vector<uint8_t>(MAX_VALUE_BYTES + 1)),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(branch.SetValue(other, "line\nbreak", REG_NONE, {}), ERROR_INVALID_PARAMETER);

    Branch keys;
    // Starts at 1 because the root already counts as a key: MAX_KEYS - 1 new ones fill the branch
    // exactly.
    for (size_t i = 1; i < MAX_KEYS; ++i)
        ASSERT_EQ(keys.CreateKey("", "k" + std::to_string(i), &key, &created), ERROR_SUCCESS);
    EXPECT_EQ(keys.CreateKey("", "one\\too\\many", &key, &created), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(keys.keys().size(), MAX_KEYS) << "a refused key leaves none of its parents behind";
}
