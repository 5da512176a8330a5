// Writes the fuzzer's seed corpus of tile-set modules:
//   module-seeds tests/fuzz/corpus/module
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/platform/module/pe_fields.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// All seeds export the same set of names. Only the three sizes vary: zero where the faces and
// strips are bitmaps, the byte count where they are JPEGs.
PeBuilder TileSetExports(uint32_t tilesetSize, uint32_t bottomSize, uint32_t leftSize) {
    PeBuilder builder;
    builder.AddExportValue("Version", 200)
        .AddExportValue("TileWidth", 36)
        .AddExportValue("TileHeight", 46)
        .AddExportValue("TileDepth", 6)
        .AddExportValue("NeedOutline", 1)
        .AddExportValue("TilesetSize", tilesetSize)
        .AddExportValue("BottomSize", bottomSize)
        .AddExportValue("LeftSize", leftSize);
    return builder;
}

// If the folder does not exist the stream fails to open, stays failed through the write, and the
// result is false. The folder is not created here.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];

    PeBuilder bitmaps = TileSetExports(0, 0, 0);
    bitmaps.AddExportText("Names", "Author\r\nTile set")
        .AddResource(RT_BITMAP, "IDB_TILESET", Bytes("BM faces"))
        .AddResource(RT_BITMAP, "IDB_BOTTOM", Bytes("BM bottom"))
        .AddResource(RT_BITMAP, "IDB_LEFT", Bytes("BM left"))
        .AddResource(RT_BITMAP, 173, Bytes("BM numbered"));

    // The space after \xE0 is needed: f, a, c and e are hex digits, so without it the escape would
    // swallow the word.
    const std::vector<uint8_t> face = Bytes("\xFF\xD8\xFF\xE0 face \xFF\xD9");
    const std::vector<uint8_t> side = Bytes("\xFF\xD8\xFF\xE0 side \xFF\xD9");
    // The exported sizes are taken from the data itself, here 4 + 6 + 2 = 12 bytes for both, so
    // they agree with the resources added below.
    PeBuilder jpegs = TileSetExports(uint32_t(face.size()), uint32_t(side.size()), uint32_t(side.size()));
    // IDB_LEFT goes in twice, once with a stated language and once with the default, to give the
    // fuzzer a name with two additions.
    jpegs.AddResource("JPEG", "IDB_TILESET", face)
        .AddResource("JPEG", "IDB_BOTTOM", side)
        .AddResource("JPEG", "IDB_LEFT", side, kLanguageEnglishUs)
        .AddResource("JPEG", "IDB_LEFT", side);

    PeBuilder exportsOnly = TileSetExports(0, 0, 0);

    // The chain stops at the first write that fails. Files already written stay in the folder, and
    // the exit code is 1.
    bool ok = Write(dir + "/bitmaps-pe32.tzt", bitmaps.Build(false)) &&
              Write(dir + "/bitmaps-pe32plus.tzt", bitmaps.Build(true)) &&
              Write(dir + "/jpegs-pe32.tzt", jpegs.Build(false)) &&
              Write(dir + "/jpegs-pe32plus.tzt", jpegs.Build(true)) &&
              Write(dir + "/exports-only-pe32.tzt", exportsOnly.Build(false));
    if (!ok) {
        std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
