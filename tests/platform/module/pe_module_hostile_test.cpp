// Broken and hostile module files: a good file from the PE writer, patched.
// Whatever is broken is refused; whatever is not stays readable, unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/module/pe_module.h"
#include "tests/platform/module/pe_fields.h"

namespace {

// Section header fields.
constexpr size_t kVirtualSize = 8;
constexpr size_t kVirtualAddress = 12;
constexpr size_t kRawSize = 16;
constexpr size_t kRawOffset = 20;
// Export directory fields.
constexpr size_t kFunctionCount = 20;
constexpr size_t kNameCount = 24;
// Address of the array of name pointers, 4 bytes for each name.
constexpr size_t kNamesRva = 32;
// Resource tree: a directory's id-entry count, its entries, the flag of a subdirectory.
constexpr size_t kIdEntryCount = 14;
// A directory has a 16-byte header, then 8-byte entries: a name or number, then an offset.
constexpr size_t kEntries = 16;
// The same top bit marks a string in an entry's name field, so patches also mask it off there.
constexpr uint32_t kSubdirectory = 0x80000000;

// The exports read as numbers. "Names" holds text and is looked up separately, so code that needs
// the whole export table has to add it.
const std::vector<std::string> kValueExports = {"Version", "TileWidth", "TileHeight", "NeedOutline"};

// A built module with the file offsets of its parts. The offsets stay right because patches
// overwrite fields in place or change the length at the end, and never insert bytes.
struct Sample {
    bool pe32plus = false;
    std::vector<uint8_t> bytes;
    PeLandmarks at;

    // Section headers are 40 bytes each. Section 0 holds the exports and section 1 the resources,
    // so Section(1, kRawSize) is sectionTable + 56.
    size_t Section(size_t index, size_t field) const { return at.sectionTable + 40 * index + field; }
    uint32_t SectionValue(size_t index, size_t field) const { return GetU32(bytes, Section(index, field)); }
    // Each data directory is an address followed by a size, 4 bytes each. Index 0 is the export
    // table and 2 the resource tree.
    size_t DataDirectory(size_t index) const { return at.dataDirectories + 8 * index; }

    // Exports are listed in name order.
    size_t ExportIndex(const std::string& name) const {
        // Sorted, the order is Names, NeedOutline, TileHeight, TileWidth, Version, so "Version"
        // has index 4. An unknown name gives 5, one past the last.
        std::vector<std::string> names = kValueExports;
        names.push_back("Names");
        std::sort(names.begin(), names.end());
        return size_t(std::find(names.begin(), names.end(), name) - names.begin());
    }
    // Uses the place in name order as the function index too, so it relies on the writer numbering
    // functions in that order.
    size_t FunctionSlot(const std::string& name) const { return at.exportFunctions + 4 * ExportIndex(name); }

    // The tree: root entries "JPEG" then 2 (bitmaps); under "JPEG" only
    // "IDB_LEFT"; under 2, "IDB_TILESET" then 173.
    size_t TreeEntry(uint32_t directory, size_t index) const {
        // Directory offsets count from the start of the tree, not of the file. Entry 1 of the root
        // is therefore at resourceTree + 24.
        return at.resourceTree + directory + kEntries + 8 * index;
    }
    uint32_t Subdirectory(uint32_t directory, size_t index) const {
        return GetU32(bytes, TreeEntry(directory, index) + 4) & ~kSubdirectory;
    }
    static constexpr uint32_t kRoot = 0;
    // These follow the tree from the root again on every call, so once a patch has redirected an
    // entry they return the new target. A patch that needs the old one must read it first.
    uint32_t JpegTypes() const { return Subdirectory(kRoot, 0); }
    uint32_t BitmapTypes() const { return Subdirectory(kRoot, 1); }
    uint32_t TilesetLanguages() const { return Subdirectory(BitmapTypes(), 0); }
    uint32_t NumberedLanguages() const { return Subdirectory(BitmapTypes(), 1); }
    uint32_t LeftLanguages() const { return Subdirectory(JpegTypes(), 0); }
    // File offset of the data entry of the first language under a name.
    size_t DataEntry(uint32_t languages) const { return at.resourceTree + GetU32(bytes, TreeEntry(languages, 0) + 4); }

    // Gives the first match, or the file size if there is none, so contents to be searched for
    // must be unique in the file.
    size_t OffsetOf(const std::string& content) const {
        return size_t(std::search(bytes.begin(), bytes.end(), content.begin(), content.end()) - bytes.begin());
    }
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every value and content differs from the others, so a lookup that lands on the wrong item cannot
// pass for the right one.
Sample MakeSample(bool pe32plus) {
    PeBuilder builder;
    builder.AddExportValue("Version", 200)
        .AddExportValue("TileWidth", 36)
        .AddExportValue("TileHeight", 46)
        .AddExportValue("NeedOutline", 1)
        .AddExportText("Names", "Author\r\nSet")
        .AddResource(RT_BITMAP, "IDB_TILESET", Bytes("faces bitmap"))
        .AddResource(RT_BITMAP, 173, Bytes("numbered bitmap"))
        .AddResource("JPEG", "IDB_LEFT", Bytes("left jpeg"));
    Sample sample;
    sample.pe32plus = pe32plus;
    // Build also fills in sample.at, which describes only the bytes it returns here.
    sample.bytes = builder.Build(pe32plus, sample.at);
    return sample;
}

// Every lookup of the sample, by a short name; absent lookups are left out.
std::map<std::string, std::string> Lookups(const Module& module) {
    std::map<std::string, std::string> found;
    for (const std::string& name : kValueExports)
        if (auto value = module.ExportValue(name)) found[name] = std::to_string(*value);
    if (auto text = module.ExportText("Names")) found["Names"] = *text;
    // The key tells resources apart in the map; the type and name are what the module is asked
    // for.
    auto resource = [&](const std::string& key, const ResourceKey& type, const ResourceKey& name) {
        if (auto bytes = module.FindResource(type, name)) found[key] = std::string(bytes->begin(), bytes->end());
    };
    resource("IDB_TILESET", RT_BITMAP, "IDB_TILESET");
    resource("173", RT_BITMAP, 173);
    resource("IDB_LEFT", "JPEG", "IDB_LEFT");
    return found;
}

const std::map<std::string, std::string> kIntact = {
    {"Version", "200"},         {"TileWidth", "36"},        {"TileHeight", "46"},
    {"NeedOutline", "1"},       {"Names", "Author\r\nSet"}, {"IDB_TILESET", "faces bitmap"},
    {"173", "numbered bitmap"}, {"IDB_LEFT", "left jpeg"},
};

// The lookups that are gone; any lookup left must give what the intact file gives.
std::set<std::string> Lost(const Module& module) {
    std::set<std::string> lost;
    const std::map<std::string, std::string> found = Lookups(module);
    // A missing lookup is reported to the caller, while a wrong value fails right here. Broken
    // data may therefore vanish but never turn into something else.
    for (const auto& [key, value] : kIntact) {
        auto it = found.find(key);
        if (it == found.end())
            lost.insert(key);
        else
            EXPECT_EQ(it->second, value) << key;
    }
    return lost;
}

const std::set<std::string> kAllExports = {"Version", "TileWidth", "TileHeight", "NeedOutline", "Names"};
const std::set<std::string> kAllResources = {"IDB_TILESET", "173", "IDB_LEFT"};
std::set<std::string> Everything() {
    std::set<std::string> all = kAllExports;
    all.insert(kAllResources.begin(), kAllResources.end());
    return all;
}

using Patch = std::function<void(Sample&)>;

// Runs every test for both formats; the parameter is true for PE32+, whose optional header is laid
// out differently.
class HostileModule : public testing::TestWithParam<bool> {
protected:
    Sample Fresh() const { return MakeSample(GetParam()); }
    // Builds a new sample for each patch, so patches never add up. The result is null when the
    // file is refused.
    std::unique_ptr<PeModule> Patched(const Patch& patch) const {
        Sample sample = Fresh();
        patch(sample);
        return PeModule::FromBytes(sample.bytes);
    }
};

INSTANTIATE_TEST_SUITE_P(, HostileModule, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Pe32Plus" : "Pe32"; });

}  // namespace

// The baseline for the tests below: a lookup counts as lost only because the unpatched sample has
// it.
TEST_P(HostileModule, TheSampleIsIntact) {
    auto module = PeModule::FromBytes(Fresh().bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(Lookups(*module), kIntact);
}

TEST_P(HostileModule, EveryTruncationIsRefused) {
    // The last section's data runs to the end of the file, so any cut loses part of it.
    const Sample sample = Fresh();
    // Starts with an empty file and stops one byte short of the whole one, which has to load.
    for (size_t length = 0; length < sample.bytes.size(); ++length) {
        std::vector<uint8_t> cut(sample.bytes.begin(), sample.bytes.begin() + std::ptrdiff_t(length));
        EXPECT_FALSE(PeModule::FromBytes(std::move(cut))) << length;
    }
}

// Damage here leaves no reliable map from addresses to file data, so the whole file is refused,
// not just one part.
TEST_P(HostileModule, BrokenHeadersAndSectionTablesAreNotModules) {
    const struct {
        const char* what;
        Patch patch;
    } cases[] = {
        {"no MZ", [](Sample& s) { s.bytes[1] = 'X'; }},
        {"new header offset outside", [](Sample& s) { PutU32(s.bytes, 0x3C, 0xFFFFFFFC); }},
        {"new header offset at the end", [](Sample& s) { PutU32(s.bytes, 0x3C, uint32_t(s.bytes.size() - 2)); }},
        {"no PE signature", [](Sample& s) { s.bytes[s.at.peSignature + 2] = 1; }},
        {"unknown optional header", [](Sample& s) { PutU16(s.bytes, s.at.optionalHeader, 0x107); }},
        {"optional header too small for its fields",
         [](Sample& s) { PutU16(s.bytes, s.at.peSignature + 20, s.pe32plus ? 108 : 92); }},
        {"section table outside", [](Sample& s) { PutU16(s.bytes, s.at.peSignature + 20, 0xFFFF); }},
        {"section count past the table", [](Sample& s) { PutU16(s.bytes, s.at.peSignature + 6, 0xFFFF); }},
        {"section data outside",
         [](Sample& s) { PutU32(s.bytes, s.Section(1, kRawOffset), uint32_t(s.bytes.size())); }},
        {"section data wraps in 32 bits",
         [](Sample& s) {
             // Added in 32 bits, 0xFFFFFE00 + 0x400 is 0x200, a small end that would hide a start
             // far outside the file.
             PutU32(s.bytes, s.Section(1, kRawOffset), 0xFFFFFE00);
             PutU32(s.bytes, s.Section(1, kRawSize), 0x400);
         }},
        {"section data longer than the file", [](Sample& s) { PutU32(s.bytes, s.Section(0, kRawSize), 0x7FFFFFFF); }},
        {"sections overlap",
         [](Sample& s) { PutU32(s.bytes, s.Section(1, kVirtualAddress), s.SectionValue(0, kVirtualAddress) + 0x10); }},
        {"sections overlap once raw sizes count",
         [](Sample& s) {
             // With a virtual size of 0 the first section would seem empty and nothing would
             // overlap. Its raw size now reaches up to the second section's file data, which keeps
             // it inside the file, while the second section's address moves to only 0x100 past the
             // first's.
             PutU32(s.bytes, s.Section(0, kVirtualSize), 0);
             PutU32(s.bytes, s.Section(0, kRawSize), s.SectionValue(1, kRawOffset) - s.SectionValue(0, kRawOffset));
             PutU32(s.bytes, s.Section(1, kVirtualAddress), s.SectionValue(0, kVirtualAddress) + 0x100);
         }},
        {"section past the address space",
         [](Sample& s) {
             // The end is 0x100001000, beyond 32 bits; cut to 32 bits it would be 0x1000, below
             // the start.
             PutU32(s.bytes, s.Section(1, kVirtualAddress), 0xFFFFF000);
             PutU32(s.bytes, s.Section(1, kVirtualSize), 0x2000);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Patched(c.patch)) << c.what;
    }
}

// Here the headers still hold, so the module must load and lose exactly the listed lookups: losing
// more fails as much as losing less. The directory count patched in some cases is the 4 bytes
// before the data directories. Counts are chosen to defeat 32-bit sums: 0x40000001 function slots
// of 4 bytes come to just 4.
TEST_P(HostileModule, BrokenPartsAreMissingAndTheRestIsIntact) {
    const struct {
        const char* what;
        Patch patch;
        std::set<std::string> lost;
    } cases[] = {
        {"bytes after the last section", [](Sample& s) { s.bytes.resize(s.bytes.size() + 100, 0xEE); }, {}},
        {"directory count absurd", [](Sample& s) { PutU32(s.bytes, s.at.dataDirectories - 4, 0xFFFFFFFF); }, {}},
        {"no data directories", [](Sample& s) { PutU32(s.bytes, s.at.dataDirectories - 4, 0); }, Everything()},
        {"only the export directory", [](Sample& s) { PutU32(s.bytes, s.at.dataDirectories - 4, 1); }, kAllResources},

        // Export table.
        {"export directory outside", [](Sample& s) { PutU32(s.bytes, s.DataDirectory(0), 0xFFFFFF00); }, kAllExports},
        {"export directory smaller than its table", [](Sample& s) { PutU32(s.bytes, s.DataDirectory(0) + 4, 39); },
         kAllExports},
        {"export directory covering every address",
         [](Sample& s) { PutU32(s.bytes, s.DataDirectory(0) + 4, 0xFFFFFFFF); }, kAllExports},  // all forwarders
        {"name count past the end", [](Sample& s) { PutU32(s.bytes, s.at.exportDirectory + kNameCount, 0x10000); },
         kAllExports},
        {"name count over the cap",
         [](Sample& s) {
             // Both counts rise together so that they still agree with each other. The case before
             // uses 0x10000 names, one fewer, and leaves the function count at 5.
             PutU32(s.bytes, s.at.exportDirectory + kNameCount, 0x10001);
             PutU32(s.bytes, s.at.exportDirectory + kFunctionCount, 0x10001);
         },
         kAllExports},
        {"function count whose size wraps in 32 bits",
         [](Sample& s) { PutU32(s.bytes, s.at.exportDirectory + kFunctionCount, 0x40000001); }, kAllExports},
        {"function count absurd", [](Sample& s) { PutU32(s.bytes, s.at.exportDirectory + kFunctionCount, 0xFFFFFFFF); },
         kAllExports},
        {"name array outside", [](Sample& s) { PutU32(s.bytes, s.at.exportDirectory + kNamesRva, 0xFFFFFFF0); },
         kAllExports},
        {"name pointer outside",
         [](Sample& s) { PutU32(s.bytes, s.at.exportNames + 4 * s.ExportIndex("Version"), 0xFFFFFFF0); },
         {"Version"}},
        {"name pointer at the end of the data",
         [](Sample& s) {
             const uint32_t end = s.SectionValue(0, kVirtualAddress) + s.SectionValue(0, kVirtualSize);
             // Only 3 bytes of the section are left there, too few for the 7 letters of "Version"
             // and the closing zero.
             PutU32(s.bytes, s.at.exportNames + 4 * s.ExportIndex("Version"), end - 3);
         },
         {"Version"}},
        {"ordinal past the function count",
         [](Sample& s) { PutU16(s.bytes, s.at.exportOrdinals + 2 * s.ExportIndex("Version"), 5); },
         {"Version"}},
        {"empty function slot", [](Sample& s) { PutU32(s.bytes, s.FunctionSlot("Version"), 0); }, {"Version"}},
        {"address outside every section",
         [](Sample& s) { PutU32(s.bytes, s.FunctionSlot("Version"), 0x00FFFFF0); },
         {"Version"}},
        {"forwarder inside the export directory",
         [](Sample& s) { PutU32(s.bytes, s.FunctionSlot("Version"), GetU32(s.bytes, s.DataDirectory(0)) + 40); },
         {"Version"}},
        {"value straddling the end of the section's data",
         [](Sample& s) {
             const uint32_t end = s.SectionValue(0, kVirtualAddress) + s.SectionValue(0, kVirtualSize);
             // Two of the value's four bytes lie inside the section and two beyond it.
             PutU32(s.bytes, s.FunctionSlot("Version"), end - 2);
         },
         {"Version"}},
        {"text without its zero before the data ends",
         [](Sample& s) {
             // The section ends inside the text, though the file goes on: the
             // text, and the values stored after it, are not in the module.
             const size_t text = s.OffsetOf("Author\r\nSet");
             const uint32_t inSection = uint32_t(text - s.SectionValue(0, kRawOffset));
             // The section now ends after "Auth". Only the size in memory shrinks; the file keeps
             // its length and the section its raw size, so reading by raw size alone would still
             // find the whole text.
             PutU32(s.bytes, s.Section(0, kVirtualSize), inSection + 4);
         },
         kAllExports},

        // Resource tree.
        {"resource directory outside", [](Sample& s) { PutU32(s.bytes, s.DataDirectory(2), 0xFFFFFF00); },
         kAllResources},
        {"resource directory size absurd", [](Sample& s) { PutU32(s.bytes, s.DataDirectory(2) + 4, 0xFFFFFFFF); }, {}},
        {"resource directory too small for the tree", [](Sample& s) { PutU32(s.bytes, s.DataDirectory(2) + 4, 8); },
         kAllResources},
        {"root count past the end", [](Sample& s) { PutU16(s.bytes, s.at.resourceTree + kIdEntryCount, 0xFFFF); },
         kAllResources},
        {"type count past the end",
         [](Sample& s) { PutU16(s.bytes, s.at.resourceTree + s.BitmapTypes() + kIdEntryCount, 0xFFFF); },
         {"IDB_TILESET", "173"}},
        {"type loops back to the root",
         [](Sample& s) { PutU32(s.bytes, s.TreeEntry(Sample::kRoot, 1) + 4, kSubdirectory | 0); },
         {"IDB_TILESET", "173"}},
        {"name loops back to its type",
         [](Sample& s) {
             // Followed blindly, 173 would come back to the bitmap directory and
             // take its first entry, now a data entry, as its language.
             const uint32_t data = GetU32(s.bytes, s.TreeEntry(s.TilesetLanguages(), 0) + 4);
             // The old target was read first because TilesetLanguages() goes through this very
             // entry. BitmapTypes() goes through the root, so it is still right on the next line.
             PutU32(s.bytes, s.TreeEntry(s.BitmapTypes(), 0) + 4, data);
             PutU32(s.bytes, s.TreeEntry(s.BitmapTypes(), 1) + 4, kSubdirectory | s.BitmapTypes());
         },
         {"IDB_TILESET", "173"}},
        {"language entry is a directory",
         [](Sample& s) { PutU32(s.bytes, s.TreeEntry(s.LeftLanguages(), 0) + 4, kSubdirectory | s.LeftLanguages()); },
         {"IDB_LEFT"}},
        {"name leads straight to data",
         [](Sample& s) {
             const uint32_t data = GetU32(s.bytes, s.TreeEntry(s.NumberedLanguages(), 0) + 4);
             // Without the top bit the entry means data, one level before the language directory
             // where data belongs.
             PutU32(s.bytes, s.TreeEntry(s.BitmapTypes(), 1) + 4, data);
         },
         {"173"}},
        {"no language",
         [](Sample& s) { PutU16(s.bytes, s.at.resourceTree + s.TilesetLanguages() + kIdEntryCount, 0); },
         {"IDB_TILESET"}},
        {"type name outside the tree",
         [](Sample& s) { PutU32(s.bytes, s.TreeEntry(Sample::kRoot, 0), 0xFFFFFFF0); },
         {"IDB_LEFT"}},
        {"type name longer than the tree",
         [](Sample& s) {
             const uint32_t name = GetU32(s.bytes, s.TreeEntry(Sample::kRoot, 0)) & ~kSubdirectory;
             // A name in the tree starts with a 16-bit length in characters, so this claims 65535
             // characters. Only the name of the "JPEG" type is damaged; the bitmaps sit under a
             // number and stay readable.
             PutU16(s.bytes, s.at.resourceTree + name, 0xFFFF);
         },
         {"IDB_LEFT"}},
        {"number beyond 16 bits",
         [](Sample& s) { PutU32(s.bytes, s.TreeEntry(s.BitmapTypes(), 1), 0x10000 + 173); },
         {"173"}},
        {"data entry outside the tree",
         [](Sample& s) { PutU32(s.bytes, s.TreeEntry(s.NumberedLanguages(), 0) + 4, 0x7FFFFFF0); },
         {"173"}},
        {"data outside the file",
         [](Sample& s) { PutU32(s.bytes, s.DataEntry(s.LeftLanguages()), 0xFFFFFF00); },
         {"IDB_LEFT"}},
        {"data size absurd",
         [](Sample& s) { PutU32(s.bytes, s.DataEntry(s.LeftLanguages()) + 4, 0xFFFFFFFF); },
         {"IDB_LEFT"}},
        {"data size past the section's data",
         [](Sample& s) { PutU32(s.bytes, s.DataEntry(s.LeftLanguages()) + 4, s.SectionValue(1, kRawSize)); },
         {"IDB_LEFT"}},
        {"raw data shorter than the section",
         [](Sample& s) {
             // The last resource loses its final byte; the tree and the others stay in the file.
             size_t last = 0;
             std::string lastContent;
             for (const std::string content : {"faces bitmap", "numbered bitmap", "left jpeg"})
                 if (s.OffsetOf(content) > last) {
                     // The order of the contents in the file is not assumed but searched for. No
                     // content can be at offset 0, where the file header is, so 0 works as a start
                     // value.
                     last = s.OffsetOf(content);
                     lastContent = content;
                 }
             // Raw bytes to keep, counted from the section's start. If a 15-byte content began
             // 0x80 into the section, cut would be 0x80 + 15 - 1 = 0x8E, leaving 14 of its bytes.
             const uint32_t cut = uint32_t(last + lastContent.size() - 1 - s.SectionValue(1, kRawOffset));
             PutU32(s.bytes, s.Section(1, kRawSize), cut);
             // The file has to end where the section's data now ends. The section still fits the
             // file, so the module loads, but the last resource is no longer fully backed by file
             // bytes.
             s.bytes.resize(s.SectionValue(1, kRawOffset) + cut);
         },
         {"173"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = Patched(c.patch);
        // ASSERT, since the next line dereferences the module. A refusal here ends the test, and
        // later cases do not run.
        ASSERT_TRUE(module);
        EXPECT_EQ(Lost(*module), c.lost);
    }
}

TEST_P(HostileModule, DataPastASectionsFileBytesIsZeros) {
    // The first section grows in memory to 0x100 bytes past its file data,
    // which end in "ab"; Version and Names are pointed at `at` in it. The
    // loader fills that tail with zeros, as compilers expect for data that
    // is zero (.bss, or the end of .data).
    struct Case {
        const char* what;
        // Picks the address under test from the end of the file data and the end of the section in
        // memory.
        std::function<uint32_t(uint32_t dataEnd, uint32_t sectionEnd)> at;
        // nullopt means the lookup must find nothing, which differs from finding 0 or an empty
        // text.
        std::optional<uint32_t> value;
        std::optional<std::string> text;
    };
    // A value needs four bytes inside the section, but a text only needs to reach a zero. Two
    // bytes before the section's end the value is therefore absent and the text is empty. Two
    // bytes before the end of the file data, the bytes are 'a', 'b', 0, 0: the value 0x6261 and
    // the text "ab".
    const Case cases[] = {
        {"just past the file data", [](uint32_t dataEnd, uint32_t) { return dataEnd; }, 0, ""},
        {"across the end of the file data", [](uint32_t dataEnd, uint32_t) { return dataEnd - 2; }, 0x6261, "ab"},
        {"at the end of the section", [](uint32_t, uint32_t sectionEnd) { return sectionEnd - 4; }, 0, ""},
        {"across the end of the section", [](uint32_t, uint32_t sectionEnd) { return sectionEnd - 2; }, std::nullopt,
         ""},
        {"past the end of the section", [](uint32_t, uint32_t sectionEnd) { return sectionEnd; }, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample sample = Fresh();
        // Both patches below depend on the raw size, which itself stays as built; only the size in
        // memory grows.
        const uint32_t raw = sample.SectionValue(0, kRawSize);
        const uint32_t dataEnd = sample.SectionValue(0, kVirtualAddress) + raw;
        // The 0x100 extra bytes must end before the next section's address, or the file would be
        // refused for overlapping sections.
        PutU32(sample.bytes, sample.Section(0, kVirtualSize), raw + 0x100);
        // The low byte goes first, so 'a' comes before 'b' in the file. These are the last two raw
        // bytes, right before the zero tail.
        PutU16(sample.bytes, sample.SectionValue(0, kRawOffset) + raw - 2, 'a' | 'b' << 8);
        const uint32_t at = c.at(dataEnd, dataEnd + 0x100);
        PutU32(sample.bytes, sample.FunctionSlot("Version"), at);
        // Both exports share one address, so each case tests reading a number and reading a text
        // at the same spot.
        PutU32(sample.bytes, sample.FunctionSlot("Names"), at);
        auto module = PeModule::FromBytes(sample.bytes);
        ASSERT_TRUE(module);
        EXPECT_EQ(module->ExportValue("Version"), c.value);
        EXPECT_EQ(module->ExportText("Names"), c.text);
        EXPECT_TRUE(module->IsExported("Version")) << "exported, even where its value cannot be read";
        // An export that was not redirected still reads as before, so the larger section has not
        // shifted the mapping.
        EXPECT_EQ(module->ExportValue("TileWidth"), 36u);
    }
}

// Being exported depends on the name table alone. The slot, ordinal or address behind the name may
// be useless, which takes away the value but not the name.
TEST_P(HostileModule, AnExportWhoseValueCannotBeReadIsStillExported) {
    const struct {
        const char* what;
        Patch patch;
    } cases[] = {
        {"address outside every section", [](Sample& s) { PutU32(s.bytes, s.FunctionSlot("Version"), 0x00FFFFF0); }},
        {"empty function slot", [](Sample& s) { PutU32(s.bytes, s.FunctionSlot("Version"), 0); }},
        {"ordinal past the function count",
         [](Sample& s) { PutU16(s.bytes, s.at.exportOrdinals + 2 * s.ExportIndex("Version"), 5); }},
        {"forwarder inside the export directory",
         [](Sample& s) { PutU32(s.bytes, s.FunctionSlot("Version"), GetU32(s.bytes, s.DataDirectory(0)) + 40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = Patched(c.patch);
        ASSERT_TRUE(module);
        // Checks that the patch really took the value away; otherwise the next line would prove
        // nothing.
        EXPECT_FALSE(module->ExportValue("Version"));
        EXPECT_TRUE(module->IsExported("Version"));
    }
    auto intact = PeModule::FromBytes(Fresh().bytes);
    ASSERT_TRUE(intact);
    // "Names" is included because a text export counts as exported just as a number does.
    for (const char* name : {"Version", "TileWidth", "Names"}) EXPECT_TRUE(intact->IsExported(name)) << name;
    // Names must match in full and in case: another case, a prefix, an empty name and a name not
    // in the table all give false.
    for (const char* name : {"version", "Versio", "", "BottomSize"}) EXPECT_FALSE(intact->IsExported(name)) << name;
}
