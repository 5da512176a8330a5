// The tile-set packer: manifests, the pictures it takes, what it refuses, and
// modules that both our reader and binutils' PE reader accept.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>

#include "display/tile_set.h"
#include "platform/module/pe_module.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/tools/cli_run.h"
#include "tools/packer/tile_set_packer.h"

namespace {

// Packs small tile sets and reads the modules back, in memory and through the real command. `Set`
// writes pictures and a manifest into its own folder; `Pack` parses the manifest and packs it, and
// `PackedModule` opens the result for `ReadTileSetModule` to check. The refusal tests change the
// manifest text or a picture before packing, and look for the reason in the error. `Objdump` gives
// a second opinion on the module's tables. Width, height and depth all differ, so a mix-up between
// them shows in a picture's size.
constexpr int32_t kW = 5, kH = 7, kD = 3;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<uint8_t> BmpFile(const Picture& p) {
    const std::vector<uint8_t> dib = PackedDib(p);
    // The 14-byte file header is the two letters, then the file size, a reserved zero and the
    // offset of the bits, four bytes each.
    std::vector<uint8_t> file = {'B', 'M'};
    auto put32 = [&file](uint32_t v) {
        // Lowest byte first, as BMP stores its numbers: 54 becomes 36 00 00 00 in hexadecimal.
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(v >> (8 * i)));
    };
    put32(uint32_t(14 + dib.size()));
    put32(0);
    put32(14 + 40);  // the bits follow the 40-byte header: no colour table
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

std::vector<uint8_t> PngFile(const Picture& p) {
    std::vector<uint8_t> rgb;
    // A pixel is 0xRRGGBB, and PNG_FORMAT_RGB wants the three bytes in that order with no fourth
    // one.
    for (uint32_t c : p.pixels) rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    png_image image{};
    // libpng refuses a `png_image` whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(p.width);
    image.height = png_uint_32(p.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out how many bytes the PNG needs. The zero row stride
    // means rows packed without padding, as `rgb` holds them.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr));
    // `size` now holds the number of bytes really written, so nothing is left over after the end
    // of the PNG.
    out.resize(size);
    return out;
}

Picture Flat(int32_t w, int32_t h, uint32_t color) { return Picture::MakeColor(w, h, color); }

enum class Kind { Bmp, Png, Jpeg };

std::vector<uint8_t> Encoded(const Picture& p, Kind kind) {
    switch (kind) {
        case Kind::Bmp: return BmpFile(p);
        case Kind::Png: return PngFile(p);
        case Kind::Jpeg: return Jpeg(p);
    }
    // Reached only by a value outside the three kinds; the switch returns for each of them.
    return {};
}

// One tile set on disk: three pictures and the manifest text that names them. The text stays in
// memory and can be changed before `Pack`, which parses it afresh at each call. Every picture ends
// in .pic whatever its format, so the packer has to tell the formats apart by their contents.
struct Set {
    // Declared first, so the folder exists before the constructor's body writes into it.
    TempFolder folder;
    std::string manifestText;

    // Pictures sized for kW x kH x kD unless told otherwise.
    explicit Set(Kind faces = Kind::Bmp, Kind bottom = Kind::Bmp, Kind left = Kind::Bmp,
                 std::pair<int32_t, int32_t> leftSize = {kD, kH}) {
        WriteWholeFile(folder.path() / "faces.pic", Bytes(Encoded(FaceSheet(kW, kH), faces)));
        WriteWholeFile(folder.path() / "bottom.pic", Bytes(Encoded(Flat(kW, kD, kBottomColor), bottom)));
        // A strip along the left side is as wide as the tile is deep and as high as the tile; the
        // bottom one is as wide as the tile and as high as the depth.
        WriteWholeFile(folder.path() / "pictures/left.pic",
                       Bytes(Encoded(Flat(leftSize.first, leftSize.second, kLeftColor), left)));
        // These numbers repeat `kW`, `kH` and `kD` as text and must change along with them. The
        // Names lines stay last, because one test cuts the text from there to the end.
        manifestText =
            "# a test set\nVersion = 201\nTileWidth = 5\nTileHeight = 7\nTileDepth = 3\n"
            "NeedOutline = 1\nIDB_TILESET = faces.pic\nIDB_BOTTOM = bottom.pic\n"
            "IDB_LEFT = pictures/left.pic\nNames = Художник\nNames = 2026\n";
    }

    std::variant<TileSetManifest, std::string> Manifest() const { return ParseManifest(manifestText, folder.path()); }
    // Returns the module's bytes or the first error, whether it came from parsing or from packing,
    // so callers need not care which step refused.
    std::variant<std::vector<uint8_t>, std::string> Pack() const {
        auto manifest = Manifest();
        if (auto* error = std::get_if<std::string>(&manifest)) return *error;
        return PackTileSet(std::get<TileSetManifest>(manifest));
    }
    // The stand-by text for a set that did pack contains none of the expected reasons, so a search
    // for one fails and the failure message says why.
    std::string PackError() const {
        auto packed = Pack();
        const std::string* error = std::get_if<std::string>(&packed);
        return error ? *error : "(packed)";
    }
};

// Returns null when packing failed, after recording the reason as a test failure. That failure
// does not stop the test, so callers assert on the pointer before using it.
std::unique_ptr<PeModule> PackedModule(const Set& set) {
    auto packed = set.Pack();
    if (auto* error = std::get_if<std::string>(&packed)) ADD_FAILURE() << *error;
    auto* bytes = std::get_if<std::vector<uint8_t>>(&packed);
    return bytes ? PeModule::FromBytes(*bytes) : nullptr;
}

TEST(PackerManifest, ReadsEveryKeyAndJoinsNamesLines) {
    Set set;
    const auto manifest = set.Manifest();
    // The text after << is evaluated only when the assertion fails, and then the variant does hold
    // the string; otherwise `std::get` would throw.
    ASSERT_TRUE(std::holds_alternative<TileSetManifest>(manifest)) << std::get<std::string>(manifest);
    const TileSetManifest& m = std::get<TileSetManifest>(manifest);
    EXPECT_EQ(m.version, 201);
    EXPECT_EQ(m.tileWidth, 5);
    EXPECT_EQ(m.tileHeight, 7);
    EXPECT_EQ(m.tileDepth, 3);
    EXPECT_EQ(m.needOutline, 1);
    // Two Names lines become one text, joined with CR LF.
    EXPECT_EQ(m.names, "Художник\r\n2026");
    EXPECT_EQ(m.left, set.folder.path() / "pictures/left.pic");

    // As a Windows editor saves it: a byte-order mark and CR LF line ends.
    std::string windows = "\xEF\xBB\xBF";
    // Puts a CR before each LF and copies the other characters. A CR left in the value would give
    // "\r\r\n" between the names, and a byte-order mark left in place would hide the # of the
    // first line.
    for (const char c : set.manifestText) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto fromWindows = ParseManifest(windows, set.folder.path());
    ASSERT_TRUE(std::holds_alternative<TileSetManifest>(fromWindows)) << std::get<std::string>(fromWindows);
    EXPECT_EQ(std::get<TileSetManifest>(fromWindows).names, "Художник\r\n2026");
    EXPECT_EQ(std::get<TileSetManifest>(fromWindows).version, 201);
}

TEST(PackerManifest, RefusesWithTheLineAndTheKey) {
    // `error` is a part of the expected message, not the whole of it.
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string pictures = "IDB_TILESET = a\nIDB_BOTTOM = b\nIDB_LEFT = c\n";
    const Case cases[] = {
        {"TileWidth = 5\nTileHeight = 7\n" + pictures, "missing \"TileDepth\""},
        {"TileWidth = 5\nTileHeight = 7\nTileDepth = 3\nIDB_TILESET = a\nIDB_LEFT = c\n", "missing \"IDB_BOTTOM\""},
        {"TileWidth = 5\nTileWidth = 6\n", "line 2: \"TileWidth\" given twice"},
        {"\n# note\nTileWidth = five\n", "line 3: \"TileWidth\" needs a whole number, not \"five\""},
        {"TileWidth = 99999999999\n", "line 1: \"TileWidth\" needs a whole number"},
        {"TileWidth 5\n", "line 1: expected \"Key = value\""},
        {"TileSize = 5\n", "line 1: unknown key \"TileSize\""},
        {"IDB_LEFT =\n", "line 1: \"IDB_LEFT\" needs a picture file"},
        {"NeedOutline = 2\n", "line 1: \"NeedOutline\" is 0 or 1, not 2"},
        {"NeedOutline = -1\n", "line 1: \"NeedOutline\" is 0 or 1, not -1"},
        // The module would keep the text up to the NUL; a path would end there.
        {std::string("Names = Artist\0 and friend\n", 27), "line 1: holds a NUL byte"},
        {std::string("IDB_LEFT = left.bmp\0.png\n", 26), "line 1: holds a NUL byte"},
        {"IDB_LEFT = /etc/left.bmp\n",
         "line 1: \"IDB_LEFT\" must name a file inside the manifest's folder, not \"/etc/left.bmp\""},
        {"IDB_LEFT = ../left.bmp\n", "line 1: \"IDB_LEFT\" must name a file inside the manifest's folder"},
        {"IDB_LEFT = pictures/../../left.bmp\n", "line 1: \"IDB_LEFT\" must name a file inside the manifest's folder"},
        {"IDB_LEFT = pictures/..\n", "line 1: \"IDB_LEFT\" must name a file inside the manifest's folder"},
    };
    for (const Case& c : cases) {
        // The second argument is the folder against which picture paths are judged.
        const auto manifest = ParseManifest(c.text, "/sets");
        ASSERT_TRUE(std::holds_alternative<std::string>(manifest)) << c.text;
        EXPECT_NE(std::get<std::string>(manifest).find(c.error), std::string::npos)
            << std::get<std::string>(manifest) << " for\n"
            << c.text;
    }
}

TEST(Packer, ModuleLoadsInTheReaderWithEveryPictureKind) {
    // Nine combinations: the faces take each kind in turn, the two sides share one.
    for (const Kind faces : {Kind::Bmp, Kind::Png, Kind::Jpeg})
        for (const Kind sides : {Kind::Bmp, Kind::Png, Kind::Jpeg}) {
            SCOPED_TRACE(testing::Message() << "faces " << int(faces) << ", sides " << int(sides));
            const Set set(faces, sides, sides);
            const std::unique_ptr<PeModule> module = PackedModule(set);
            ASSERT_TRUE(module);
            JpegLoader jpeg;
            const TileSetReading reading = ReadTileSetModule(jpeg, *module);
            ASSERT_TRUE(reading.contents) << reading.error;
            const TileSetContents& s = *reading.contents;
            EXPECT_EQ(s.version, 201);
            EXPECT_EQ(s.TileWidth, kW);
            EXPECT_EQ(s.TileHeight, kH);
            EXPECT_EQ(s.TileDepth, kD);
            EXPECT_EQ(s.needOutline, 1);
            // The manifest is UTF-8 and the module is not: each of the eight Cyrillic letters
            // takes one byte here instead of two.
            EXPECT_EQ(s.names, "\xD5\xF3\xE4\xEE\xE6\xED\xE8\xEA\r\n2026");  // Windows-1251
            // A JPEG is stored as the file itself, its size exported.
            const std::string facesFile = ReadWholeFile(set.folder.path() / "faces.pic");
            // Zero says that the picture is not a JPEG; the reader then takes a bitmap.
            EXPECT_EQ(s.tilesetSize, faces == Kind::Jpeg ? facesFile.size() : 0u);
            EXPECT_EQ(s.leftSize != 0, sides == Kind::Jpeg);
            if (faces == Kind::Jpeg) {
                // JPEG loses detail, so decoded pixels would not match the source picture. The
                // stored bytes are compared with the file instead.
                const auto resource = module->FindResource("JPEG", "IDB_TILESET");
                ASSERT_TRUE(resource);
                EXPECT_EQ(std::string(resource->begin(), resource->end()), facesFile);
            } else {
                // BMP and PNG lose nothing, so here the pixels must come back exactly.
                EXPECT_EQ(s.faceSheet.pixels, FaceSheet(kW, kH).pixels);
            }
            if (sides != Kind::Jpeg) {
                EXPECT_EQ(s.leftStrip.pixels, Flat(kD, kH, kLeftColor).pixels);
                EXPECT_EQ(s.bottomStrip.pixels, Flat(kW, kD, kBottomColor).pixels);
            }
        }
}

TEST(Packer, LeavesNamesOutWhenTheManifestHasNone) {
    Set set;
    // Cuts from the first Names line to the end of the text, which removes both of them.
    set.manifestText.erase(set.manifestText.find("Names"));
    const std::unique_ptr<PeModule> module = PackedModule(set);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->IsExported("Names"));
    // The left picture is a BMP, so its size is zero, yet the export must be there; only Names may
    // be missing.
    EXPECT_TRUE(module->IsExported("LeftSize"));
}

TEST(Packer, RefusesWhatTheGameWouldRefuse) {
    struct Case {
        std::string from, to;  // a change to the manifest
        std::string error;
    };
    // The face sheet measures 6 x (width + 1) by 7 x (height + 1). For a 5 x 7 tile that is 36 x
    // 56; a manifest that claims width 6 wants 42 x 56, and one that claims height 8 wants 36 x
    // 63. The pictures stay as they were, so changing one number is enough to make them disagree.
    // The character 年 has no code in Windows-1251.
    const Case cases[] = {
        {"TileWidth = 5", "TileWidth = 6", "picture \"IDB_TILESET\" is 36 x 56, not 42 x 56"},
        {"TileHeight = 7", "TileHeight = 8", "picture \"IDB_TILESET\" is 36 x 56, not 36 x 63"},
        {"TileDepth = 3", "TileDepth = 4", "picture \"IDB_LEFT\" is 3 x 7, not 4 x 7"},
        {"TileDepth = 3", "TileDepth = 0", "not positive"},
        {"Version = 201", "Version = 199", "Version 199 is below 200"},
        {"Names = 2026", "Names = 2026 年", "Windows-1251"},
        {"IDB_BOTTOM = bottom.pic", "IDB_BOTTOM = gone.pic", "IDB_BOTTOM " + std::string("/") + "gone.pic"},
        {"IDB_BOTTOM = bottom.pic", "IDB_BOTTOM = text.pic", "neither a BMP, a PNG nor a JPEG"},
        {"IDB_BOTTOM = bottom.pic", "IDB_BOTTOM = broken.pic", "not a readable PNG"},
        // The game would show the rest of the faces grey.
        {"IDB_TILESET = faces.pic", "IDB_TILESET = cut.jpg", "a damaged JPEG: Premature end of JPEG file"},
        // Refused at the header: decoding 8192 x 8192 would take half a gigabyte first.
        {"IDB_TILESET = faces.pic", "IDB_TILESET = huge.jpg", "Image too big: 8192 x 8192, more than 16777216 pixels"},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, so that one change does not carry over into the next.
        Set set;
        WriteWholeFile(set.folder.path() / "text.pic", "Version = 200\n");
        std::string png = Bytes(PngFile(Flat(kW, kD, 0)));
        // The first half keeps the PNG signature, so the file is recognised as a PNG and then
        // fails to decode, unlike text.pic, which is not recognised at all.
        WriteWholeFile(set.folder.path() / "broken.pic", png.substr(0, png.size() / 2));
        const std::string jpeg = Bytes(Jpeg(FaceSheet(kW, kH)));
        // The last ten bytes include the end marker, while the header and most of the picture
        // remain.
        WriteWholeFile(set.folder.path() / "cut.jpg", jpeg.substr(0, jpeg.size() - 10));
        // Only the size claimed in the header changes; the file itself stays small.
        WriteWholeFile(set.folder.path() / "huge.jpg", Bytes(WithClaimedSize(Jpeg(FaceSheet(kW, kH)), 8192, 8192)));
        // If `from` is not in the manifest, `replace` throws, so a case that no longer matches the
        // text fails instead of testing an unchanged set.
        set.manifestText.replace(set.manifestText.find(c.from), c.from.size(), c.to);
        const std::string error = set.PackError();
        // The path of a missing file is the one the manifest resolves.
        const std::string wanted = c.to == "IDB_BOTTOM = gone.pic"
                                       ? "IDB_BOTTOM " + (set.folder.path() / "gone.pic").string() + ": cannot be read"
                                       : c.error;
        EXPECT_NE(error.find(wanted), std::string::npos) << c.to << ": " << error;
    }
    // A side strip of the wrong size, whatever its format.
    for (const Kind kind : {Kind::Bmp, Kind::Png, Kind::Jpeg}) {
        // The left strip is 3 x 8 where the manifest calls for 3 x 7.
        const Set set(Kind::Bmp, Kind::Bmp, kind, {kD, kH + 1});
        EXPECT_NE(set.PackError().find("picture \"IDB_LEFT\" is 3 x 8, not 3 x 7"), std::string::npos)
            << set.PackError();
    }
}

// A picture replaced while a set is packed (renamed over, as editors save):
// whatever the packer then says it packed must be what the game loads.
TEST(Packer, WhatItPacksIsWhatItChecked) {
    // If the size were checked on one reading of the file and the bytes packed from another, a
    // swap in between would put a 6-wide sheet into a module that claims width 5. The reader would
    // then refuse it.
    const Set set(Kind::Jpeg);
    const std::filesystem::path folder = set.folder.path();
    WriteWholeFile(folder / "good.jpg", ReadWholeFile(folder / "faces.pic"));
    // A good JPEG with the wrong size for this manifest, so the packer may refuse it but must not
    // pack it.
    WriteWholeFile(folder / "other size.jpg", Bytes(Jpeg(FaceSheet(kW + 1, kH))));
    std::atomic<bool> done = false;
    std::thread editor([&] {
        for (int i = 0; !done; ++i) {
            // Even rounds bring the wrong size, odd rounds the right one. The copy goes to a side
            // file first, because the rename swaps a whole picture in at one step; copying
            // straight onto faces.pic would let the packer see half a file.
            std::filesystem::copy_file(folder / (i % 2 ? "good.jpg" : "other size.jpg"), folder / "saving.jpg",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(folder / "saving.jpg", folder / "faces.pic");
        }
    });
    // Several tries, since it is up to the scheduler when a swap falls inside a pack.
    for (int i = 0; i < 30; ++i) {
        auto packed = set.Pack();
        const auto* bytes = std::get_if<std::vector<uint8_t>>(&packed);
        // A refusal is a fair answer while the wrong picture is in place; only what was packed is
        // checked.
        if (!bytes) continue;
        const std::unique_ptr<PeModule> module = PeModule::FromBytes(*bytes);
        ASSERT_TRUE(module);
        JpegLoader jpeg;
        const TileSetReading reading = ReadTileSetModule(jpeg, *module);
        EXPECT_TRUE(reading.contents) << "pack " << i << ": " << reading.error;
    }
    // The thread uses `folder` and `done` by reference, so it has to finish before they go out of
    // scope.
    done = true;
    editor.join();
}

// What `objdump -p` says about a module: its format, export names and the
// resource names under each type.
struct ObjdumpView {
    std::string format;
    // Sets, so the order in which objdump prints the entries does not matter.
    std::set<std::string> exports;
    std::set<std::string> resources;  // "type/name", types as numbers or names
};

// Reads the printed text line by line and remembers which table it is in. If the pipe cannot be
// opened the view stays empty, and the comparisons in the test then fail.
ObjdumpView Objdump(const std::string& tool, const std::string& path) {
    ObjdumpView view;
    FILE* pipe = popen((tool + " -p '" + path + "' 2>&1").c_str(), "r");
    if (!pipe) return view;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);

    std::istringstream lines(text);
    // `section` and `type` outlive a line: a heading sets the first for the lines below it, and a
    // type entry sets the second for the names under it.
    std::string line, section, type;
    while (std::getline(lines, line)) {
        // 12 is the length of "file format ", so the rest of the line is the format alone.
        if (const size_t at = line.find("file format "); at != std::string::npos) view.format = line.substr(at + 12);
        if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) section = "exports";
        if (line.find("Resource Directory section") != std::string::npos) section = "resources";
        // Rows of the name table start with a tab, and the name follows the bracket: from "[   0]
        // Version" after the tab, "Version" is kept.
        if (section == "exports" && line.find("] ") != std::string::npos && line.find('\t') == 0)
            view.exports.insert(line.substr(line.find("] ") + 2));
        // The remaining steps deal with resource entries only.
        if (section != "resources" || line.find("Entry:") == std::string::npos) continue;
        // After the offset, type entries are indented by three spaces, names by five.
        const size_t indent = line.find("Entry:") - line.find_first_not_of("0123456789abcdef");
        std::string key;
        // A named entry has its name between "]: " and the next comma. One with a number has six
        // hexadecimal digits after "ID: 0x", so 000002 becomes "2".
        if (const size_t at = line.find("]: "); at != std::string::npos)
            key = line.substr(at + 3, line.find(',', at) - at - 3);
        else if (const size_t id = line.find("ID: 0x"); id != std::string::npos)
            key = std::to_string(std::stoul(line.substr(id + 6, 6), nullptr, 16));
        // The names of a type are listed below it, so the last type seen belongs to the names that
        // follow. Entries at other depths are passed over.
        if (indent == 3) type = key;
        if (indent == 5) view.resources.insert(type + "/" + key);
    }
    return view;
}

TEST(Packer, BinutilsReadsTheExportsAndResources) {
    // One picture of each kind in a single module. The PNG ends up under type 2, the Windows
    // bitmap type, like the BMP; only the JPEG has a type of its own.
    const Set set(Kind::Jpeg, Kind::Bmp, Kind::Png);
    auto packed = set.Pack();
    ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(packed)) << std::get<std::string>(packed);
    const std::string path = (set.folder.path() / "set.tzt").string();
    WriteWholeFile(path, Bytes(std::get<std::vector<uint8_t>>(packed)));

    int found = 0;
    // Either build of objdump will do, and each one installed is tried. The module is a 32-bit one
    // for both.
    for (const std::string tool : {"i686-w64-mingw32-objdump", "x86_64-w64-mingw32-objdump"}) {
        if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0) continue;
        ++found;
        SCOPED_TRACE(tool);
        const ObjdumpView view = Objdump(tool, path);
        EXPECT_EQ(view.format, "pei-i386");
        EXPECT_EQ(view.exports, (std::set<std::string>{"BottomSize", "LeftSize", "Names", "NeedOutline", "TileDepth",
                                                       "TileHeight", "TileWidth", "TilesetSize", "Version"}));
        EXPECT_EQ(view.resources, (std::set<std::string>{"2/IDB_BOTTOM", "2/IDB_LEFT", "JPEG/IDB_TILESET"}));
    }
    // Without any objdump nothing was checked, so the test reports itself as skipped rather than
    // passed.
    if (found == 0) GTEST_SKIP() << "binutils-mingw-w64 is not installed";
}

TEST(Packer, CommandWritesTheModuleOrNothing) {
    Set set;
    // The manifest lies beside the pictures, because its paths are taken from its own folder.
    WriteWholeFile(set.folder.path() / "set.txt", set.manifestText);
    const std::string out = (set.folder.path() / "out" / "set.tzt").string();
    std::filesystem::create_directories(set.folder.path() / "out");
    const std::string err = (set.folder.path() / "err.txt").string();

    const CliRun packed =
        RunCli("pack-tileset '" + (set.folder.path() / "set.txt").string() + "' -o '" + out + "'", err);
    EXPECT_EQ(packed.status, 0) << packed.out << packed.err;
    EXPECT_NE(packed.out.find("{\"ok\":true"), std::string::npos) << packed.out;
    // Reads the new file with the companion's other command, so the packed numbers are seen
    // through the program as well.
    const CliRun checked = RunCli("tileset '" + out + "'", err);
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("\"tileWidth\":5,\"tileHeight\":7,\"tileDepth\":3,\"needOutline\":1"), std::string::npos)
        << checked.out;

    // A refused set leaves the earlier module as it was.
    const std::string before = ReadWholeFile(out);
    // 13 is the length of "TileDepth = 3". The left picture is still 3 wide, so depth 4 makes the
    // set unacceptable.
    set.manifestText.replace(set.manifestText.find("TileDepth = 3"), 13, "TileDepth = 4");
    WriteWholeFile(set.folder.path() / "set.txt", set.manifestText);
    const CliRun refused =
        RunCli("pack-tileset '" + (set.folder.path() / "set.txt").string() + "' -o '" + out + "'", err);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("\"ok\":false"), std::string::npos) << refused.out;
    EXPECT_EQ(ReadWholeFile(out), before);

    // Without -o the command line itself is wrong, which is status 2; a set that cannot be packed
    // is status 1.
    EXPECT_EQ(RunCli("pack-tileset set.txt", err).status, 2);
}

TEST(Packer, CommandReplacesOnlyARegularFile) {
    Set set;
    const std::filesystem::path folder = set.folder.path();
    // The set itself is good, so a refusal can only be about the output path.
    WriteWholeFile(folder / "set.txt", set.manifestText);
    WriteWholeFile(folder / "target.tzt", "someone else's file");
    // Opening a FIFO for writing waits for a reader, and there is none here; the command has to
    // look at the file type before opening it.
    ASSERT_EQ(mkfifo((folder / "fifo.tzt").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder / "target.tzt", folder / "link.tzt");
    std::filesystem::create_symlink(folder / "nowhere.tzt", folder / "dangling.tzt");
    std::filesystem::create_directory(folder / "folder.tzt");
    const std::string err = (folder / "err.txt").string();

    for (const char* out : {"fifo.tzt", "link.tzt", "dangling.tzt", "folder.tzt"}) {
        SCOPED_TRACE(out);
        // `symlink_status` looks at the link itself. With `status` the link would count as the
        // regular file it points to, and a link replaced by a module would go unnoticed.
        const std::filesystem::file_status before = std::filesystem::symlink_status(folder / out);
        const CliRun run =
            RunCli("pack-tileset '" + (folder / "set.txt").string() + "' -o '" + (folder / out).string() + "'", err);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find("exists and is not a regular file"), std::string::npos) << run.out;
        EXPECT_EQ(std::filesystem::symlink_status(folder / out).type(), before.type());
    }
    // Writing through a link would change this file, or create the one that the dangling link
    // names.
    EXPECT_EQ(ReadWholeFile(folder / "target.tzt"), "someone else's file");
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.tzt"));
}

}  // namespace
