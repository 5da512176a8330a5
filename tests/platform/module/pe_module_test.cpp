/*
 * Checks that PeModule reads exported values, exported texts and resources out of PE files, and
 * that it refuses input that is no module or is too large. The parameterised tests build modules
 * in memory with PeBuilder, once as PE32 and once as PE32+, and hand the bytes to
 * PeModule::FromBytes. Other tests read linked modules from disk, whose sections are laid out
 * differently from one another. The PeModuleFile tests write into a folder of their own and go
 * through PeModule::Open, where the path, the kind of file and its size matter as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/module/pe_exports.h"
#include "platform/module/pe_module.h"
#include "tests/platform/module/mingw_modules.h"
#include "tests/platform/module/pe_fields.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Copies the found bytes into a string so that they compare with literals. A missing resource
// stays nullopt and an empty one becomes "", and the IDB_EMPTY case relies on that difference.
std::optional<std::string> Resource(const Module& module, const ResourceKey& type, const ResourceKey& name) {
    auto bytes = module.FindResource(type, name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The parameter goes straight to PeBuilder::Build: true asks for PE32+, false for PE32. A test
// that builds its module without Pe32Plus() would run the same format twice.
class PeModuleFormat : public testing::TestWithParam<bool> {
protected:
    bool Pe32Plus() const { return GetParam(); }
};

// The empty first argument leaves the suite name without a prefix, and the lambda names the two
// runs, so a failure reads PeModuleFormat.ReadsDataExports/Pe32Plus instead of ending in /1.
INSTANTIATE_TEST_SUITE_P(, PeModuleFormat, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Pe32Plus" : "Pe32"; });

}  // namespace

TEST_P(PeModuleFormat, ReadsDataExports) {
    PeBuilder builder;
    builder.AddExportValue("Version", 200)
        .AddExportValue("TileWidth", 36)
        .AddExportValue("TileDepth", uint32_t(-6))
        .AddExportValue("NeedOutline", 0)
        .AddExportValue("BottomSize", 0xDEADBEEF)
        .AddExportText("Names", "\xC0\xE2\xF2\xEE\xF0\r\nSecond line")  // Windows-1251 stays as it is
        .AddExportText("Empty", "");
    auto module = PeModule::FromBytes(builder.Build(Pe32Plus()));
    ASSERT_TRUE(module);

    EXPECT_EQ(module->ExportValue("Version"), 200u);
    EXPECT_EQ(module->ExportValue("TileWidth"), 36u);
    // ExportValue hands back 32 unsigned bits, so -6 arrives as 0xFFFFFFFA and is cast back here.
    // With value_or(0) a missing export fails the comparison instead of reading an empty optional.
    EXPECT_EQ(int32_t(module->ExportValue("TileDepth").value_or(0)), -6);
    EXPECT_EQ(module->ExportValue("NeedOutline"), 0u);
    EXPECT_EQ(module->ExportValue("BottomSize"), 0xDEADBEEFu);
    EXPECT_EQ(module->ExportText("Names"), "\xC0\xE2\xF2\xEE\xF0\r\nSecond line");
    EXPECT_EQ(module->ExportText("Empty"), "");

    // Export names match exactly, unlike resource names: other case, a shorter name, a longer one
    // and the empty name all find nothing, just as a name that was not exported.
    for (const char* absent : {"version", "VERSION", "Versio", "Version2", "", "LeftSize"}) {
        EXPECT_FALSE(module->ExportValue(absent)) << absent;
        EXPECT_FALSE(module->ExportText(absent)) << absent;
    }
}

TEST_P(PeModuleFormat, FindsResourcesByTypeAndName) {
    PeBuilder builder;
    // The bitmap type holds one name and two numbers, with 173 added before 2, and IDB_TILESET
    // occurs under two types. A lookup that ignored the type, or took the first entry it met,
    // would return the wrong bytes.
    builder.AddResource(RT_BITMAP, "IDB_TILESET", Bytes("named bitmap"))
        .AddResource(RT_BITMAP, 173, Bytes("numbered bitmap"))
        .AddResource(RT_BITMAP, 2, Bytes("bitmap two"))
        .AddResource("JPEG", "IDB_TILESET", Bytes("\xFF\xD8 jpeg"))
        .AddResource("JPEG", 7, Bytes("numbered jpeg"))
        .AddResource("JPEG", "IDB_EMPTY", {})
        .AddResource("Фишки", "Лицо", Bytes("cyrillic"))
        .AddResource(10, "\U0001F600 tiles", Bytes("outside the basic plane"));
    auto module = PeModule::FromBytes(builder.Build(Pe32Plus()));
    ASSERT_TRUE(module);

    struct Case {
        ResourceKey type;
        ResourceKey name;
        std::optional<std::string> bytes;
    } cases[] = {
        {RT_BITMAP, "IDB_TILESET", "named bitmap"},
        {RT_BITMAP, "idb_TileSet", "named bitmap"},
        {RT_BITMAP, 173, "numbered bitmap"},
        {RT_BITMAP, 2, "bitmap two"},
        {"JPEG", "IDB_TILESET", "\xFF\xD8 jpeg"},
        {"jpeg", "idb_tileset", "\xFF\xD8 jpeg"},
        {"JPEG", 7, "numbered jpeg"},
        {"JPEG", "IDB_EMPTY", ""},
        {"Фишки", "Лицо", "cyrillic"},
        {10, "\U0001F600 TILES", "outside the basic plane"},
        // Numbers and names never stand for each other.
        {RT_BITMAP, "173", std::nullopt},
        {"2", 173, std::nullopt},
        {"JPEG", "7", std::nullopt},
        // Missing.
        {RT_BITMAP, 174, std::nullopt},
        {RT_BITMAP, "IDB_TILESE", std::nullopt},
        {RT_BITMAP, "IDB_TILESET2", std::nullopt},
        {"JPE", "IDB_TILESET", std::nullopt},
        {3, 173, std::nullopt},
        {"JPEG", 173, std::nullopt},
    };
    // Comparing optionals makes nullopt equal only to nullopt, so one check covers both found and
    // missing cases. RT_BITMAP is 2, which is why the text "2" as a type must not reach the bitmap
    // numbered 173. The message asks IsNumber first to pick the matching accessor.
    for (const Case& c : cases)
        EXPECT_EQ(Resource(*module, c.type, c.name), c.bytes)
            << (c.type.IsNumber() ? std::to_string(c.type.Number()) : c.type.Name()) << " / "
            << (c.name.IsNumber() ? std::to_string(c.name.Number()) : c.name.Name());
}

TEST_P(PeModuleFormat, TakesTheFirstLanguageOfAResource) {
    PeBuilder builder;
    // Both entries share type and name and differ only in language. FindResource takes no
    // language, so it has to settle on one of them.
    builder.AddResource("JPEG", "IDB_LEFT", Bytes("english"), kLanguageEnglishUs)
        .AddResource("JPEG", "IDB_LEFT", Bytes("russian"), kLanguageRussian);
    auto module = PeModule::FromBytes(builder.Build(Pe32Plus()));
    ASSERT_TRUE(module);
    EXPECT_EQ(Resource(*module, "JPEG", "IDB_LEFT"), "english");
}

TEST_P(PeModuleFormat, AFileWithoutExportsOrResourcesIsStillAModule) {
    // Each pass gives the module only one of the two tables, yet both lookups run. The absent
    // table must lead to an empty result, not to a refusal of the whole module.
    for (bool withExports : {false, true}) {
        PeBuilder builder;
        if (withExports)
            builder.AddExportValue("Version", 200);
        else
            builder.AddResource(RT_BITMAP, "IDB_TILESET", Bytes("faces"));
        auto module = PeModule::FromBytes(builder.Build(Pe32Plus()));
        ASSERT_TRUE(module) << withExports;
        EXPECT_EQ(module->ExportValue("Version").has_value(), withExports);
        EXPECT_EQ(module->FindResource(RT_BITMAP, "IDB_TILESET").has_value(), !withExports);
    }
    // With neither exports nor resources the bytes still have to parse as a module.
    EXPECT_TRUE(PeModule::FromBytes(PeBuilder().Build(Pe32Plus())));
}

TEST_P(PeModuleFormat, TextsEndAtTheirZeroWithinTheLengthCap) {
    // A text of exactly kMaxTextLength bytes has its closing zero right after the cap and is
    // accepted. One more letter moves the zero out of reach, and then no text is returned at all,
    // not a shortened one.
    const std::string longest(PeModule::kMaxTextLength, 'a');
    PeBuilder builder;
    builder.AddExportText("Longest", longest).AddExportText("TooLong", longest + "a");
    auto module = PeModule::FromBytes(builder.Build(Pe32Plus()));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->ExportText("Longest"), longest);
    EXPECT_FALSE(module->ExportText("TooLong"));
    // The first four letters are read as a number: 'a' is 0x61, so four of them give 0x61616161.
    // The length cap applies to texts only.
    EXPECT_EQ(module->ExportValue("TooLong"), 0x61616161u) << "the value at the address is still there";
}

TEST(PeModuleBytes, ReadsModulesThatARealLinkerMade) {
    // Separate data, export and resource sections, as GNU ld lays them out.
    for (const char* file : {"ld-pe32.tzt", "ld-pe32plus.tzt"}) {
        SCOPED_TRACE(file);
        auto module = PeModule::Open(std::string(MODULE_FIXTURES) + "/" + file);
        ASSERT_TRUE(module);
        EXPECT_EQ(module->ExportValue("Version"), 201u);
        EXPECT_EQ(module->ExportValue("TileWidth"), 40u);
        EXPECT_EQ(module->ExportValue("TileDepth"), uint32_t(-3));
        EXPECT_EQ(module->ExportText("Names"), "Linked by ld\r\nsecond line");
        EXPECT_FALSE(module->ExportValue("TileHeight"));
        // The resource compiler keeps a bitmap without its file header.
        EXPECT_EQ(Resource(*module, RT_BITMAP, "IDB_TILESET"), "faces dib");
        EXPECT_EQ(Resource(*module, RT_BITMAP, 173), "faces dib");
        // In a C++ literal a hex escape runs on as long as hex digits follow. Here \xD8 stops
        // because l is not one; a word starting with a to f would need a separator.
        EXPECT_EQ(Resource(*module, "JPEG", "IDB_LEFT"), "\xFF\xD8left jpeg\xFF\xD9");
        EXPECT_FALSE(module->FindResource("JPEG", "IDB_TILESET"));
    }
}

TEST(MingwModule, ReadsExportsFromDataReadOnlyDataAndZeroFilledData) {
    for (const MingwModule& m : MingwModules()) {
        SCOPED_TRACE(m.path);
        // The raw bytes are kept beside the parsed module because the checks below look up header
        // fields and sections in them directly.
        const std::vector<uint8_t> bytes = FileBytes(m.path);
        auto module = PeModule::FromBytes(bytes);
        ASSERT_TRUE(module);
        const std::optional<PeImage> image = PeImage::Parse(bytes);
        ASSERT_TRUE(image);
        // The four bytes at 0x3C give the offset of the PE signature. The signature takes 4 bytes
        // and the COFF header 20, so the optional header's magic lies 24 bytes further on: 0x20B
        // for PE32+, 0x10B for PE32.
        EXPECT_EQ(GetU16(bytes, GetU32(bytes, 0x3C) + 24), m.pe32plus ? 0x20B : 0x10B) << "PE32+ or PE32";

        const auto faces =
            module->FindResource(m.jpegFaces ? ResourceKey("JPEG") : ResourceKey(RT_BITMAP), "IDB_TILESET");
        ASSERT_TRUE(faces);
        // Pairs every export with the section its variable should land in. TilesetSize depends on
        // the module: with JPEG faces it holds their byte count and sits in .data, otherwise it is
        // zero and sits in .bss.
        const struct {
            const char* name;
            uint32_t value;
            const char* section;
        } exports[] = {
            {"Version", 200, ".rdata"},
            {"TileWidth", kMingwTileWidth, ".data"},
            {"TileHeight", kMingwTileHeight, ".data"},
            {"TileDepth", kMingwTileDepth, ".data"},
            {"TilesetSize", m.jpegFaces ? uint32_t(faces->size()) : 0, m.jpegFaces ? ".data" : ".bss"},
            {"NeedOutline", 0, ".bss"},
            {"BottomSize", 0, ".bss"},
            {"LeftSize", 0, ".bss"},
        };
        // The export table supplies the address, which leads to the section; the value itself is
        // then read through the module. Checking both shows that the value really came from the
        // kind of section the test is named for.
        const PeExports table = PeExports::Read(*image);
        for (const auto& e : exports) {
            SCOPED_TRACE(e.name);
            const std::optional<uint32_t> rva = table.Find(e.name);
            ASSERT_TRUE(rva);
            const std::optional<SectionHeader> section = SectionAt(bytes, *rva);
            ASSERT_TRUE(section);
            EXPECT_EQ(section->name, e.section);
            // A .bss section takes up memory but no bytes in the file, so for these exports the
            // reader has to answer 0 without any file data behind the address.
            EXPECT_EQ(section->rawSize == 0, section->name == ".bss") << "only .bss has no bytes in the file";
            EXPECT_TRUE(module->IsExported(e.name));
            EXPECT_EQ(module->ExportValue(e.name), e.value);
        }
        EXPECT_EQ(SectionAt(bytes, *table.Find("Names"))->name, ".rdata");
        EXPECT_EQ(module->ExportText("Names"), kMingwNames);
        EXPECT_EQ(module->ExportText("LeftSize"), "") << "a text in zero-filled data is empty";
        EXPECT_FALSE(module->IsExported("TileSize"));

        for (const char* strip : {"IDB_LEFT", "IDB_BOTTOM"}) {
            const auto dib = module->FindResource(RT_BITMAP, strip);
            // The size is asserted first because the next check indexes the data. A
            // BITMAPINFOHEADER starts with its own size, 40, while a bitmap file would start with
            // the letters BM.
            ASSERT_TRUE(dib && dib->size() > 1) << strip;
            EXPECT_EQ((*dib)[0], 40) << "the resource compiler keeps a bitmap without its file header";
        }
        ASSERT_GT(faces->size(), 1u);
        // Written as an implication: modules with bitmap faces pass at once, and only JPEG faces
        // must begin with FF D8.
        EXPECT_TRUE(!m.jpegFaces || ((*faces)[0] == 0xFF && (*faces)[1] == 0xD8)) << "a JPEG's start of image";
        EXPECT_FALSE(module->FindResource(m.jpegFaces ? ResourceKey(RT_BITMAP) : ResourceKey("JPEG"), "IDB_TILESET"));
    }
}

TEST(PeModuleBytes, RefusesWhatIsNotAPeFile) {
    // From the shortest to the longest: no bytes, a start that breaks off after its two letters,
    // text without the signature, and a block of zeros. The size in the message tells which one
    // failed.
    const std::vector<uint8_t> cases[] = {
        {},
        Bytes("MZ"),
        Bytes("not a module at all, just some text that is long enough to hold the header fields"),
        std::vector<uint8_t>(4096, 0),
    };
    for (const std::vector<uint8_t>& bytes : cases) EXPECT_FALSE(PeModule::FromBytes(bytes)) << bytes.size();
}

// Gives every test a folder named after itself, so tests that run side by side do not touch each
// other's files. SetUp clears the folder first, since an interrupted run may have left one behind.
class PeModuleFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("pe-module-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream closes when the function returns, so the bytes are flushed before the caller
    // opens the returned path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(PeModuleFile, OpensAModuleFromItsPath) {
    PeBuilder builder;
    builder.AddExportValue("Version", 201).AddResource("JPEG", "IDB_BOTTOM", Bytes("bottom"));
    auto module = PeModule::Open(Write("set.tzt", builder.Build(false)));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->ExportValue("Version"), 201u);
    EXPECT_EQ(Resource(*module, "JPEG", "IDB_BOTTOM"), "bottom");
}

TEST_F(PeModuleFile, RefusesPathsThatAreNotReadableModules) {
    const std::string fifo = (dir_ / "pipe.tzt").string();
    // Opening a pipe for reading normally waits for a writer, and there is none here. Open must
    // turn the pipe down without waiting, or the test hangs.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {(dir_ / "missing.tzt").string(), dir_.string(), fifo, Write("text.tzt", Bytes("plain text"))})
        EXPECT_FALSE(PeModule::Open(path)) << path;
}

TEST_F(PeModuleFile, RefusesFilesOverTheSizeCap) {
    PeBuilder builder;
    builder.AddExportValue("Version", 200);
    // Growing the file with resize_file appends zeros and leaves the module in front untouched. At
    // kMaxFileSize it must therefore still load with its exports, and a single byte more must be
    // refused.
    const std::string path = Write("big.tzt", builder.Build(true));
    // Bytes after the sections (as in a signed file) are allowed, up to the cap.
    std::filesystem::resize_file(path, PeModule::kMaxFileSize);
    auto atCap = PeModule::Open(path);
    ASSERT_TRUE(atCap);
    EXPECT_EQ(atCap->ExportValue("Version"), 200u);
    std::filesystem::resize_file(path, PeModule::kMaxFileSize + 1);
    EXPECT_FALSE(PeModule::Open(path));
}
