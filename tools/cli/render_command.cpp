/*
 * Turns a command line into a PNG of a game board without opening a window. Parse fills a
 * RenderRequest, and RunRenderCommand then sets up a headless display, loads the tile set and
 * optional background, computes the geometry, plays off the requested pairs and paints the frame.
 * EncodePng compresses the result in memory, and the file is written only when that has worked.
 * The steps build on each other: the geometry needs the loaded tile size, and the faces are
 * prepared after the geometry.
 */
#include "tools/cli/render_command.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/flow.h"
#include "display/background.h"
#include "display/display.h"
#include "display/painter.h"
#include "display/tile_set_loading.h"
#include "platform/files/whole_file.h"
#include "tools/cli/decimal.h"
#include "tools/cli/headless_display.h"

namespace {

// The optional fields keep "not given" apart from a real value: colour 000000 is a valid request
// for black and must not look like a missing option.
struct RenderRequest {
    uint16_t game = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool outline = false;
    std::optional<std::string> tileSet;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<std::string> background;
    // Counts pairs, not tiles: 3 takes six tiles off the board.
    uint32_t removed = 0;
    std::string output;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tanzuri-cli: %s; %s\n", message.c_str(), RENDER_USAGE);
    return 2;
}

// For a request that was well formed but could not be carried out, hence 1 and no usage text,
// unlike UsageError.
int Failure(const std::string& message) {
    std::fprintf(stderr, "tanzuri-cli: %s\n", message.c_str());
    return 1;
}

// The frame is as large as the screen, and no screen is larger than this.
constexpr uint64_t MAX_SIDE = 16384;

// Splits at the first 'x', so "1024x768" gives 1024 and 768. Both sides must be 1 to MAX_SIDE,
// which also makes the casts to int32_t lossless. On failure r is left unchanged.
bool ParseSize(const std::string& text, RenderRequest& r) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = ParseDecimal(text.substr(0, x), MAX_SIDE), h = ParseDecimal(text.substr(x + 1), MAX_SIDE);
    if (!w || !h || *w == 0 || *h == 0) return false;
    r.width = int32_t(*w);
    r.height = int32_t(*h);
    return true;
}

// Takes exactly six hex digits in either case, with no leading sign. Each digit shifts the value
// four bits left: "1a2b3c" goes 0x1, 0x1a, 0x1a2 and ends as 0x1a2b3c.
std::optional<uint32_t> ParseColor(const std::string& text) {
    if (text.size() != 6) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        value = value << 4 | uint32_t(digit);
    }
    return value;
}

// Returns an error text, or empty when the request is complete.
std::string Parse(const std::vector<std::string>& args, RenderRequest& r) {
    if (args.empty()) return "render takes a game number";
    const auto game = ParseDecimal(args[0], 65535);
    if (!game) return "bad game number '" + args[0] + "' (0..65535)";
    r.game = uint16_t(*game);
    bool sized = false;
    // Starts after the game number. An option that takes a value consumes it with ++i, so
    // afterwards args[i] in an error text is the value, while a still refers to the option. When
    // an option is repeated, the last one wins.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--outline") {
            // The next branch catches a value option at the end of the line, which is what keeps
            // every args[++i] below within range.
            r.outline = true;
        } else if (!hasValue && (a == "--size" || a == "--tileset" || a == "--color" || a == "--background" ||
                                 a == "--removed" || a == "-o")) {
            return a + " needs a value";
        } else if (a == "--size") {
            if (!ParseSize(args[++i], r))
                return "bad size '" + args[i] + "' (WxH, 1.." + std::to_string(MAX_SIDE) + ")";
            sized = true;
        } else if (a == "--tileset") {
            r.tileSet = args[++i];
        } else if (a == "--color") {
            r.color = ParseColor(args[++i]);
            if (!r.color) return "bad colour '" + args[i] + "' (RRGGBB)";
        } else if (a == "--background") {
            r.background = args[++i];
        } else if (a == "--removed") {
            const auto k = ParseDecimal(args[++i], 72);
            if (!k) return "bad count '" + args[i] + "' (0..72)";
            r.removed = uint32_t(*k);
        } else if (a == "-o") {
            r.output = args[++i];
        } else {
            return "unknown option '" + a + "'";
        }
    }
    // Checked after the loop, so options may come in any order. An empty -o value counts as
    // missing.
    if (!sized) return "--size is required";
    if (r.output.empty()) return "-o is required";
    if (r.color && r.background) return "--color and --background exclude each other";
    return {};
}

// libpng hands over compressed bytes in pieces; the string they go to is the pointer registered
// with png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Passed explicitly because libpng's default flush would treat the string pointer as a FILE.
void NoFlush(png_structp) {}

// The top-left width x height of the picture, as 8-bit RGB.
std::optional<std::string> EncodePng(const Picture& picture, int32_t width, int32_t height) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(size_t(width) * 3);
    // libpng reports errors by jumping back to setjmp, which then returns non-zero. Any failure in
    // the calls below therefore lands here, frees the structs and gives nullopt. The null check on
    // info comes first and may have to free png alone.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return std::nullopt;
    }
    png_set_write_fn(png, &out, AppendToString, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = picture.at(x, y);
            // The casts keep the low eight bits: 0x1A2B3C is stored as 1A, 2B, 3C.
            row[size_t(x) * 3] = png_byte(c >> 16);
            row[size_t(x) * 3 + 1] = png_byte(c >> 8);
            row[size_t(x) * 3 + 2] = png_byte(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

using Renderer = HeadlessDisplay;

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args) {
    RenderRequest request;
    if (const std::string error = Parse(args, request); !error.empty()) return UsageError(error);

    auto r = std::make_unique<Renderer>();
    Display& d = r->display;
    r->settings.OutlineTiles = request.outline;
    // The request holds 0xRRGGBB but the setting takes a COLORREF, which has red in the low byte.
    // It is set before the brush is made.
    if (request.color) r->settings.BackgroundColor = int32_t(ColorrefFromRgb(*request.color));
    CreateFrame(d, {request.width, request.height});
    if (!d.frame)
        return Failure("cannot make a frame of " + std::to_string(request.width) + " x " +
                       std::to_string(request.height));
    MakeBackgroundBrush(d);
    if (!LoadTileSet(d, request.tileSet.value_or(DEFAULT_PATH)))
        return Failure("tile set '" + request.tileSet.value_or(DEFAULT_PATH) +
                       "' cannot be loaded (tanzuri-cli tileset tells why)");
    if (request.background) {
        r->settings.BitmapBackground = true;
        r->settings.BackgroundFile = *request.background;
        const std::string decoderMessage = LoadBackgroundPicture(d, *request.background);
        // Success is judged by the picture, not by the message. The message is cut at its first
        // newline to keep the error on one line.
        if (!d.backgroundPicture)
            return Failure("background '" + *request.background + "' cannot be decoded" +
                           (decoderMessage.empty() ? "" : ": " + decoderMessage.substr(0, decoderMessage.find('\n'))));
    }

    LayoutInput layout;
    layout.clientWidth = request.width;
    layout.clientHeight = request.height;
    layout.nativeWidth = d.tileSet.TileWidth;
    layout.nativeHeight = d.tileSet.TileHeight;
    d.geometry = ComputeLayout(layout);
    PrepareFaces(d);

    Game& g = r->game;
    StartDemo(g, request.game);
    // Stops early when the demo has no move left, so fewer than the requested pairs may be
    // removed.
    for (uint32_t i = 0; i < request.removed && !DemoIsOver(g); ++i) {
        ChooseDemoPair(g);
        RemoveDemoPair(g);
    }
    PaintFrame(d, g.board(), g.state());
    const std::optional<std::string> png = EncodePng(*d.frame, request.width, request.height);
    // The JSON line comes only after this, so its presence means that the PNG was written.
    if (!png || ReplaceFileContents(request.output, *png) != 0) return Failure("cannot write '" + request.output + "'");

    const BoardGeometry& geo = d.geometry;
    std::printf(
        "{\"game\":%u,\"width\":%d,\"height\":%d,\"tileWidth\":%d,\"tileHeight\":%d,\"tileDepth\":%d,"
        "\"originX\":%d}\n",
        unsigned(g.gameNumber()), request.width, request.height, geo.tileWidth, geo.tileHeight, geo.tileDepth,
        geo.originX);
    return 0;
}
