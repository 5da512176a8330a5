// The companion's display commands, run as the command line would.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/platform/module/mingw_modules.h"
#include "tests/platform/module/pe_fields.h"
#include "tile_set_fixtures.h"
#include "tools/cli/jpeg_command.h"
#include "tools/cli/render_command.h"
#include "tools/cli/tileset_command.h"

namespace {

// What a command leaves behind: its exit status and the text it wrote to each stream.
struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Googletest allows one capture of each stream at a time, so both are ended here before the next
// command can run. The arguments start with the first one after the command's name.
template <typename Command>
CommandRun RunCommand(Command command, const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandRun run;
    run.status = command(args);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// Pixels lie row by row from the top, so (x, y) is at y * width + x. `at` does not check its
// range; callers check the size or use known positions.
struct Png {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int32_t x, int32_t y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

// Reads a whole file through libpng's simplified interface, and gives nothing if either the header
// or the pixels cannot be read. The zeroed struct with its version set is what libpng requires
// before the first call.
std::optional<Png> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // PNG_IMAGE_SIZE works from the format, so this has to come before the buffer is sized.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed without gaps, which the loop below relies on when it
    // steps by three bytes.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
    Png png{int32_t(image.width), int32_t(image.height), {}};
    // An 800 x 500 picture gives 1,200,000 bytes and so 400,000 colours.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) png.rgb.push_back(Rgb(bytes[i], bytes[i + 1], bytes[i + 2]));
    return png;
}

class CliTest : public ::testing::Test {
protected:
    // The fixture owns the file, so the path outlives this call. Another call replaces it, so a
    // test that needs the same path twice keeps the string instead of asking again.
    std::string OutPath() {
        out = std::make_unique<TempFile>(std::vector<uint8_t>{});
        return out->path();
    }
    std::unique_ptr<TempFile> out;
};

}  // namespace

TEST_F(CliTest, RenderPaintsTheDealAndReportsItsGeometry) {
    const std::string path = OutPath();
    const CommandRun run = RunCommand(RunRenderCommand, {"1", "--size", "800x500", "--color", "204060", "-o", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"game\":1,\"width\":800,\"height\":500,\"tileWidth\":43,\"tileHeight\":55,\"tileDepth\":5,"
              "\"originX\":65}\n");
    const auto png = ReadPng(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 800);
    EXPECT_EQ(png->height, 500);
    EXPECT_EQ(png->at(5, 5), 0x204060u);  // the table
    EXPECT_EQ(png->at(799, 499), 0x204060u);
    // 108 is originX 65 plus one tile width of 43, the 5 is the tile depth, and the two 20s step
    // well into the face, away from its edges.
    EXPECT_NE(png->at(108 + 5 + 20, 25 + 20), 0x204060u);  // the face of (2, 0, 0)

    // All the demo's removals of game 1 leave less to cover the table.
    const CommandRun removed =
        RunCommand(RunRenderCommand, {"1", "--size", "800x500", "--color", "204060", "--removed", "72", "-o", path});
    ASSERT_EQ(removed.status, 0) << removed.err;
    const auto after = ReadPng(path);
    ASSERT_TRUE(after);
    // Counts exact matches over the whole picture. The two renders share one path, but the first
    // is already in memory when the second overwrites it.
    const auto tableShown = [](const Png& p) { return std::count(p.rgb.begin(), p.rgb.end(), 0x204060u); };
    EXPECT_GT(tableShown(*after), tableShown(*png));
}

TEST_F(CliTest, RenderTakesATileSetAnOutlineAndAPicture) {
    TempFile module(BuildTileSetModule(TileSetRecipe{}));
    // JPEG is lossy, so the pixel checks below allow a little drift from pure blue.
    TempFile sky(EncodeJpeg(Flat(64, 32, {0, 0, 255})));
    const std::string path = OutPath();
    const CommandRun run = RunCommand(RunRenderCommand, {"7", "--size", "640x480", "--outline", "--tileset",
                                                         module.path(), "--background", sky.path(), "-o", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"game\":7,\"width\":640,\"height\":480"), std::string::npos) << run.out;
    const auto png = ReadPng(path);
    ASSERT_TRUE(png);
    EXPECT_LT(png->at(2, 470) >> 8 & 0xFFFF, 0x0404u);  // blue sky: little red or green
    EXPECT_GT(png->at(2, 470) & 0xFF, 0xF0u);
}

TEST_F(CliTest, TheJpegCommandAndABackgroundShareOneSizeLimit) {
    const std::vector<uint8_t> tiny = EncodeJpeg(Flat(16, 16, {0, 0, 255}));
    // Each refused case crosses one limit only. 65500 x 1000 is 65,500,000 pixels, under the pixel
    // limit, so its side alone refuses it. 8193 x 8192 is 67,117,056 pixels, 8192 over the limit,
    // though both sides are well within theirs. Only the claimed size varies, so the files stay
    // tiny.
    const struct {
        const char* what;
        uint16_t width, height;
        std::string refusal;  // empty: taken
    } cases[] = {
        {"the longest side", 32768, 16, ""},
        {"one pixel longer", 32769, 16, "Image too big: 32769 x 16, a side longer than 32768 pixels"},
        {"a long strip", 65500, 1000, "Image too big: 65500 x 1000, a side longer than 32768 pixels"},
        {"too many pixels", 8193, 8192, "Image too big: 8193 x 8192, more than 67108864 pixels"},
    };
    TempFile module(BuildTileSetModule(TileSetRecipe{}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFile picture(WithClaimedSize(tiny, c.width, c.height));
        // Both commands get the same file, so a difference in outcome can only come from the
        // commands themselves.
        const JpegCommandResult decoded = JpegCommand(picture.path());
        const CommandRun rendered = RunCommand(RunRenderCommand, {"7", "--size", "64x48", "--tileset", module.path(),
                                                                  "--background", picture.path(), "-o", OutPath()});
        EXPECT_EQ(decoded.ok, c.refusal.empty());
        EXPECT_EQ(rendered.status == 0, c.refusal.empty()) << rendered.err;
        if (c.refusal.empty()) continue;
        EXPECT_EQ(decoded.text, c.refusal + "\n");
        // The render command puts its own words around the reason, so the shared text is searched
        // for rather than compared whole.
        EXPECT_NE(rendered.err.find("cannot be decoded: " + c.refusal), std::string::npos) << rendered.err;
    }
}

TEST_F(CliTest, RenderRefusesBadArguments) {
    // The numbers sit just past their ranges: 65536 does not fit the 16-bit game number, and 73 is
    // one more removal than the 72 used above. A colour together with a background picture is
    // refused too, as is an option whose value is absent.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"65536", "--size", "800x500", "-o", "x.png"},
        {"1", "-o", "x.png"},
        {"1", "--size", "800", "-o", "x.png"},
        {"1", "--size", "0x500", "-o", "x.png"},
        {"1", "--size", "800x500"},
        {"1", "--size", "800x500", "--color", "12345G", "-o", "x.png"},
        {"1", "--size", "800x500", "--color", "123456", "--background", "a.jpg", "-o", "x.png"},
        {"1", "--size", "800x500", "--removed", "73", "-o", "x.png"},
        {"1", "--size", "800x500", "--frobnicate", "-o", "x.png"},
        {"1", "--size"},
    };
    for (const auto& args : bad) {
        const CommandRun run = RunCommand(RunRenderCommand, args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    // These arguments are well formed and only the module is bad, so the status is 1, not the 2
    // given for wrong usage.
    TempFile notModule(std::vector<uint8_t>{'x'});
    const CommandRun run =
        RunCommand(RunRenderCommand, {"1", "--size", "80x50", "--tileset", notModule.path(), "-o", OutPath()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot be loaded"), std::string::npos);
}

TEST_F(CliTest, TilesetReportsASoundModule) {
    // The names go in as Windows-1251 bytes and must come out as UTF-8, with the quotes escaped
    // for JSON.
    TileSetRecipe recipe;
    recipe.needOutline = 1;
    recipe.names = "\xC0\xE2\xF2\xEE\xF0 \"A\"";  // "Автор" in Windows-1251
    TempFile module(BuildTileSetModule(recipe, true));
    const CommandRun run = RunCommand(RunTilesetCommand, {module.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"ok\":true,\"version\":200,\"tileWidth\":4,\"tileHeight\":5,\"tileDepth\":2,\"needOutline\":1,"
              "\"names\":\"Автор \\\"A\\\"\"}\n");
}

TEST_F(CliTest, TilesetReportsModulesThatMingwBuilt) {
    for (const MingwModule& m : MingwModules()) {
        const CommandRun run = RunCommand(RunTilesetCommand, {m.path});
        EXPECT_EQ(run.status, 0) << m.path;
        EXPECT_EQ(run.out,
                  "{\"ok\":true,\"version\":200,\"tileWidth\":4,\"tileHeight\":5,\"tileDepth\":2,\"needOutline\":0,"
                  "\"names\":\"Built with mingw-w64\\u000d\\u000afor the tests\"}\n")
            << m.path;
    }
}

TEST_F(CliTest, TilesetNamesWhatIsWrong) {
    // Each recipe spoils one thing and leaves the rest at its defaults, so the error can be tied
    // to that one fault.
    TileSetRecipe old;
    old.version = 150;
    TileSetRecipe noDepth;
    noDepth.omitExports = {"TileDepth"};
    TileSetRecipe noLeft;
    noLeft.omitPictures = {"IDB_LEFT"};
    TileSetRecipe brokenJpeg;
    brokenJpeg.jpegPictures = {"IDB_BOTTOM"};
    brokenJpeg.sizeOverrides = {{"BottomSize", 4}};  // too few bytes to be a picture
    // Without its size, .bss holds nothing: its exports point outside every section.
    std::vector<uint8_t> noBss = FileBytes(MingwModules().front().path);
    // Offset 8 of a PE section header is the section's virtual size. Only the copy in memory is
    // changed, so the built module stays usable by other tests.
    for (const SectionHeader& section : SectionHeaders(noBss))
        if (section.name == ".bss") PutU32(noBss, section.at + 8, 0);
    struct Case {
        std::vector<uint8_t> file;
        std::string error;
    };
    // The expected texts carry backslashes before their quotes because they are compared with the
    // JSON output, where the quotes are escaped.
    const Case cases[] = {
        {{'n', 'o', 't', ' ', 'a', ' ', 'd', 'l', 'l'}, "not a PE file"},
        {BuildTileSetModule(old), "version 150 is below 200"},
        {BuildTileSetModule(noDepth), "missing export \\\"TileDepth\\\""},
        {noBss, "export \\\"NeedOutline\\\" cannot be read"},
        {BuildTileSetModule(noLeft), "picture \\\"IDB_LEFT\\\" missing or undecodable"},
        {BuildTileSetModule(brokenJpeg), "picture \\\"IDB_BOTTOM\\\" missing or undecodable"},
    };
    for (const Case& c : cases) {
        TempFile file(c.file);
        const CommandRun run = RunCommand(RunTilesetCommand, {file.path()});
        EXPECT_EQ(run.status, 1) << c.error;
        // `rfind` at position 0 tests for a prefix, so whatever follows the expected text is left
        // unchecked.
        EXPECT_EQ(run.out.rfind("{\"ok\":false,\"error\":\"" + c.error, 0), 0u) << run.out;
    }
    // No argument at all is a usage error, status 2, unlike a module that was read and refused.
    EXPECT_EQ(RunCommand(RunTilesetCommand, {}).status, 2);
}
