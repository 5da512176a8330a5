/*
 * Checks ProgramModule, which answers resource lookups from a table of EmbeddedResource entries
 * compiled into the program. The tests share one constant table and build a module over it, then
 * look up by number and by name. They also pin down that the module has no exports and works over
 * an empty table.
 */
#include <gtest/gtest.h>

#include "platform/module/program_module.h"

namespace {

const uint8_t kFaces[] = {1, 2, 3};
const uint8_t kSunset[] = {0xFF, 0xD8};
const uint8_t kSecondFaces[] = {9};
const uint8_t kNamedBitmap[] = {7, 7};

// A key takes two fields, a number and a text. Where the text is not null it is the key, and the
// number beside it is only a filler 0. The repeated bitmap 173 is there to show which entry wins.
const EmbeddedResource kTable[] = {
    {RT_BITMAP, nullptr, 173, nullptr, kFaces, sizeof kFaces},
    {0, "JPEG", 0, "IDJ_DEF_BCKG", kSunset, sizeof kSunset},
    {RT_BITMAP, nullptr, 173, nullptr, kSecondFaces, sizeof kSecondFaces},
    {RT_BITMAP, nullptr, 0, "TOOLBAR", kNamedBitmap, sizeof kNamedBitmap},
};

// A missing resource also comes back as an empty vector, so the tests for absence call
// FindResource directly.
std::vector<uint8_t> Found(const ProgramModule& module, const ResourceKey& type, const ResourceKey& name) {
    auto bytes = module.FindResource(type, name);
    return bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector<uint8_t>{};
}

}  // namespace

TEST(ProgramModule, FindsResourcesByNumberOrNameWithoutRegardToCase) {
    const ProgramModule module(kTable);
    EXPECT_EQ(Found(module, RT_BITMAP, 173), (std::vector<uint8_t>{1, 2, 3})) << "the first of two entries wins";
    EXPECT_EQ(Found(module, "JPEG", "IDJ_DEF_BCKG"), (std::vector<uint8_t>{0xFF, 0xD8}));
    EXPECT_EQ(Found(module, "jpeg", "idj_def_bckg"), (std::vector<uint8_t>{0xFF, 0xD8}));
    EXPECT_EQ(Found(module, RT_BITMAP, "toolbar"), (std::vector<uint8_t>{7, 7}));
    EXPECT_EQ(module.FindResource(RT_BITMAP, "toolbar")->data(), kNamedBitmap) << "bytes are the table's own";
}

TEST(ProgramModule, NumbersAndNamesNeverMatchEachOther) {
    const ProgramModule module(kTable);
    EXPECT_FALSE(module.FindResource(RT_BITMAP, "173"));
    EXPECT_FALSE(module.FindResource("2", 173));
    // TOOLBAR carries the filler 0 next to its name, and a search for number 0 must not hit it.
    // The cast matters because a bare 0 is also a null pointer constant.
    EXPECT_FALSE(module.FindResource(RT_BITMAP, uint16_t(0))) << "the number of a named entry is not its key";
    EXPECT_FALSE(module.FindResource(uint16_t(0), "IDJ_DEF_BCKG"));
    EXPECT_FALSE(module.FindResource(RT_BITMAP, 174));
    EXPECT_FALSE(module.FindResource("JPEG", "IDJ_DEF"));
}

TEST(ProgramModule, HasNoExportsAndMayBeEmpty) {
    const ProgramModule module(kTable);
    EXPECT_FALSE(module.ExportValue("Version"));
    EXPECT_FALSE(module.ExportText("Names"));
    EXPECT_FALSE(ProgramModule({}).FindResource(RT_BITMAP, 173));
}
