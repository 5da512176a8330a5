/*
 * Drives the JPEG loader over pictures encoded at run time and checks pixels, messages and
 * progress calls. Most tests go through a Recorder, which sends the same bytes in as a temporary
 * file or as a module's resource, so both routes are held to the same results. Its error and
 * progress lists grow from load to load, so a test that makes several loads either clears them or
 * expects the sum. Pixels come back as blue, green, red rows padded to four bytes, and the checks
 * pass that stride in by hand.
 */
#include "display/jpeg/jpeg_loader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <utility>

#include "display/jpeg/jpeg_decoder.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

// A module holding one "JPEG" resource.
class OneJpegModule final : public Module {
public:
    OneJpegModule(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    bool IsExported(const std::string&) const override { return false; }
    std::optional<uint32_t> ExportValue(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> ExportText(const std::string&) const override { return std::nullopt; }
    std::optional<std::span<const uint8_t>> FindResource(const ResourceKey& type,
                                                         const ResourceKey& name) const override {
        // Both type and name have to match, so a wrong name yields no resource instead of the one
        // that is held.
        if (!type.Matches("JPEG") || !name.Matches(name_)) return std::nullopt;
        // The span only views bytes_, so the module has to outlive every use of the result.
        return std::span<const uint8_t>(bytes_);
    }
    uint32_t size() const { return uint32_t(bytes_.size()); }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
};

// Keeps what one loader reports over several loads: error messages in order, and progress calls
// once ListenToProgress has been called. Warnings are not kept, so tests about them read the
// JpegLoad itself.
struct Recorder {
    JpegLoader loader;
    std::vector<std::string> errors;
    std::vector<std::pair<uint32_t, uint32_t>> progress;

    void ListenToProgress() {
        // The callback holds this object's address, so a Recorder must stay where it is once it
        // listens.
        SetProgressProc(loader, [this](uint32_t code, uint32_t value) { progress.emplace_back(code, value); });
    }
    std::optional<JpegPixels> File(const std::vector<uint8_t>& bytes) {
        // The local lives until the load in the return statement is done, and then takes its
        // folder away.
        TempFile file(bytes);
        return Kept(LoadJPGFile(loader, file.path()));
    }
    std::optional<JpegPixels> Resource(const std::vector<uint8_t>& bytes) {
        OneJpegModule module("PICTURE", bytes);
        return Kept(LoadJPGResource(loader, module, "PICTURE", module.size()));
    }
    // The pixels, the decoder's message kept among the errors.
    std::optional<JpegPixels> Kept(JpegLoad load) {
        // A failed load without a message adds nothing here, which lets a test tell a silent
        // refusal from a reported one.
        if (!load.error.empty()) errors.push_back(load.error);
        // A member of a parameter is not moved on return by itself; without std::move the pixels
        // would be copied.
        return std::move(load.pixels);
    }
};

// The bytes of the pixel at (x, y), as blue, green, red.
std::vector<int> PixelAt(const JpegPixels& p, size_t stride, int x, int y) {
    // Nothing is checked against the buffer's size, so the caller has to pass the right stride and
    // a pixel inside the picture. With stride 16, pixel (1, 1) starts at byte 16 + 3 = 19.
    const uint8_t* at = p.bgr.data() + size_t(y) * stride + size_t(x) * 3;
    return {at[0], at[1], at[2]};
}

void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, int tolerance) {
    // A failed ASSERT leaves only this helper, not the test that called it. It keeps the loop
    // below from reading past a shorter expected list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_LE(std::abs(actual[i] - expected[i]), tolerance) << "byte " << i << ": " << actual[i];
}

TEST(JpegLoader, RowsArePaddedToFourBytes) {
    struct Case {
        int width, height;
        size_t stride;
    };
    // Three bytes a pixel, rounded up to a multiple of four: width 5 takes 15 and pads to 16, 4
    // takes 12 and needs no padding, 1 goes from 3 to 4, and 7 from 21 to 24.
    for (const Case c : {Case{5, 2, 16}, Case{4, 2, 12}, Case{1, 3, 4}, Case{7, 1, 24}}) {
        Recorder r;
        const auto jpeg = EncodeJpeg(Flat(c.width, c.height, {10, 20, 30}));
        for (const auto& pixels : {r.File(jpeg), r.Resource(jpeg)}) {
            ASSERT_TRUE(pixels) << c.width << "x" << c.height;
            EXPECT_EQ(pixels->width, c.width);
            EXPECT_EQ(pixels->height, c.height);
            EXPECT_EQ(pixels->bgr.size(), c.stride * size_t(c.height)) << c.width << "x" << c.height;
        }
        EXPECT_TRUE(r.errors.empty());
    }
}

TEST(JpegLoader, PixelsAreStoredBlueGreenRed) {
    Recorder r;
    const auto pixels = r.File(EncodeJpeg(Flat(5, 2, {255, 0, 0})));
    ASSERT_TRUE(pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) ExpectNear(PixelAt(*pixels, 16, x, y), {0, 0, 255}, 1);

    // Rows land at their stride: a picture red above, blue below.
    Samples twoRows = Flat(8, 16, {255, 0, 0});
    // Index 192 is the first byte of row 8, at 24 bytes a row. The colour changes on the edge of
    // an 8 x 8 JPEG block, so no block mixes the two and both halves stay flat.
    for (size_t i = 8 * 8 * 3; i < twoRows.bytes.size(); i += 3) twoRows.bytes[i] = 0, twoRows.bytes[i + 2] = 255;
    const auto rows = r.Resource(EncodeJpeg(twoRows));
    ASSERT_TRUE(rows);
    // The last pixel of the top row and the first of the bottom row: a wrong stride or a flipped
    // row order would show in one of them.
    ExpectNear(PixelAt(*rows, 24, 7, 0), {0, 0, 255}, 1);
    ExpectNear(PixelAt(*rows, 24, 0, 15), {255, 0, 0}, 1);
}

TEST(JpegLoader, GreyPicturesComeOutAsThreeEqualBytes) {
    Recorder r;
    const auto pixels = r.File(EncodeJpeg(Flat(3, 2, {128})));
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->bgr.size(), 2u * 12u);
    // No tolerance is needed: JPEG subtracts 128 from its samples, so this grey codes as zeros and
    // comes back exactly.
    for (int x = 0; x < 3; ++x) ExpectNear(PixelAt(*pixels, 12, x, 1), {128, 128, 128}, 0);
}

TEST(JpegLoader, ReportsTheRangeThenEveryRow) {
    Recorder r;
    const auto jpeg = EncodeJpeg(Flat(4, 200, {1, 2, 3}));
    r.ListenToProgress();
    ASSERT_TRUE(r.File(jpeg));
    // The first call carries the number of rows in the upper 16 bits of its value, here 200; then
    // comes one (257, 0) for each row.
    std::vector<std::pair<uint32_t, uint32_t>> expected{{256, 200u << 16}};
    expected.insert(expected.end(), 200, {257, 0});
    EXPECT_EQ(r.progress, expected);

    r.progress.clear();
    ASSERT_TRUE(r.Resource(jpeg));
    EXPECT_EQ(r.progress, expected);

    r.progress.clear();
    SetProgressProc(r.loader, nullptr);
    ASSERT_TRUE(r.File(jpeg));
    EXPECT_TRUE(r.progress.empty());
}

TEST(JpegLoader, SetProgressProcReturnsWhatItWasGiven) {
    JpegLoader loader;
    int calls = 0;
    // The procedure just set comes back, not the one it replaced. The returned one and the
    // loader's own each raise the same counter, which makes two calls.
    const ProgressProcedure returned = SetProgressProc(loader, [&calls](uint32_t, uint32_t) { ++calls; });
    ASSERT_TRUE(returned);
    returned(257, 0);
    loader.progress(257, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(SetProgressProc(loader, nullptr));
}

TEST(JpegLoader, DecoderErrorsShowTheLibrarysMessage) {
    const auto cmyk = EncodeJpeg(Flat(4, 4, {0, 255, 255, 0}));
    const auto tiny = EncodeJpeg(Flat(8, 8, {9, 9, 9}));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // The pixel limit is 8192 x 8192 = 67108864, so 8193 x 8192 is the smallest step over it. The
    // side limit is separate and is reported first: 65500 x 65500 breaks both and names the side,
    // while 32769 x 8 has only 262152 pixels and is still refused.
    const Case cases[] = {
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a'}, "Not a JPEG file: starts with 0x47 0x49\n"},
        {"four components", cmyk, "Unsupported color conversion request\n"},
        {"too big", WithClaimedSize(tiny, 10000, 10000), "Image too big: 10000 x 10000, more than 67108864 pixels\n"},
        {"just too big", WithClaimedSize(tiny, 8193, 8192), "Image too big: 8193 x 8192, more than 67108864 pixels\n"},
        {"largest header", WithClaimedSize(tiny, 65500, 65500),
         "Image too big: 65500 x 65500, a side longer than 32768 pixels\n"},
        {"a side too long", WithClaimedSize(tiny, 32769, 8),
         "Image too big: 32769 x 8, a side longer than 32768 pixels\n"},
        {"few pixels, one side too long", WithClaimedSize(tiny, 1, 65500),
         "Image too big: 1 x 65500, a side longer than 32768 pixels\n"},
        // The skip over the segment runs past the end, into the made-up end marker.
        {"segment past the end", {0xFF, 0xD8, 0xFF, 0xE2, 0x10, 0x00, 1, 2, 3}, "JPEG datastream contains no image\n"},
    };
    for (const Case& c : cases) {
        Recorder r;
        EXPECT_FALSE(r.File(c.bytes)) << c.what;
        EXPECT_FALSE(r.Resource(c.bytes)) << c.what;
        // One message from the file and one from the resource, which have to read the same.
        EXPECT_EQ(r.errors, (std::vector<std::string>{c.message, c.message})) << c.what;
    }
}

TEST(JpegLoader, EmptyInputIsAnError) {
    Recorder r;
    EXPECT_FALSE(r.File({}));
    EXPECT_EQ(r.errors, std::vector<std::string>{"Empty input file\n"});
    // Memory offers a made-up end marker in place of the missing start.
    r.errors.clear();
    EXPECT_FALSE(r.Resource({}));
    EXPECT_EQ(r.errors, std::vector<std::string>{"Not a JPEG file: starts with 0xff 0xd9\n"});
}

TEST(JpegLoader, TruncatedDataStillGivesThePicture) {
    Recorder whole;
    const auto jpeg = EncodeJpeg(Gradient(32, 64), 90);
    // Loaded through a Recorder of its own, so that the counts in r below cover the truncated
    // loads alone.
    const auto reference = whole.File(jpeg);
    ASSERT_TRUE(reference);
    const std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() * 3 / 4));

    Recorder r;
    r.ListenToProgress();
    for (const auto& pixels : {r.File(truncated), r.Resource(truncated)}) {
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->width, 32);
        EXPECT_EQ(pixels->height, 64);
        ASSERT_EQ(pixels->bgr.size(), reference->bgr.size());
        // The top rows were in the data; the bottom ones were made up.
        const size_t topRows = 8 * 96;
        // A row is 32 x 3 = 96 bytes with no padding, so this compares the first eight rows, one
        // row of blocks.
        EXPECT_TRUE(std::equal(pixels->bgr.begin(), pixels->bgr.begin() + topRows, reference->bgr.begin()));
        EXPECT_NE(pixels->bgr, reference->bgr);
    }
    EXPECT_TRUE(r.errors.empty());
    // Each load reports one range and 64 rows, 65 calls, and there are two loads.
    EXPECT_EQ(r.progress.size(), 2u * 65u);  // every row, as for a whole picture
}

TEST(JpegLoader, TheFirstWarningComesBackAndOnlyTheProgramsLoadsPrintIt) {
    const auto jpeg = EncodeJpeg(Gradient(32, 64), 90);
    const std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() * 3 / 4));
    const std::string warning = "Premature end of JPEG file\n";
    JpegLoader loader;
    TempFile file(truncated);
    OneJpegModule module("PICTURE", truncated);
    struct Case {
        const char* what;
        std::function<JpegLoad()> load;
        std::string stderrText;  // where libjpeg itself would put the warning, for the program
    };
    const Case cases[] = {
        {"file", [&] { return LoadJPGFile(loader, file.path()); }, warning},
        {"resource", [&] { return LoadJPGResource(loader, module, "PICTURE", module.size()); }, warning},
        {"bytes", [&] { return LoadJPGBytes(truncated, MAX_JPEG_PIXELS); }, ""},
    };
    for (const Case& c : cases) {
        // Only the load runs under capture. The text has to be fetched before the next case, since
        // a second capture cannot start while one is open.
        testing::internal::CaptureStderr();
        const JpegLoad load = c.load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText) << c.what;
        EXPECT_TRUE(load.pixels) << c.what;
        EXPECT_EQ(load.warning, warning) << c.what;
        EXPECT_EQ(load.error, "") << c.what;
    }
    EXPECT_EQ(LoadJPGBytes(jpeg, MAX_JPEG_PIXELS).warning, "");
}

TEST(JpegLoader, BytesAreHeldToTheirLimitAtTheHeader) {
    const auto jpeg = EncodeJpeg(Flat(8, 8, {9, 9, 9}));
    // The limit is inclusive: 8 x 8 is 64 pixels, which 64 admits and 63 refuses.
    EXPECT_TRUE(LoadJPGBytes(jpeg, 64).pixels);
    const JpegLoad refused = LoadJPGBytes(jpeg, 63);
    EXPECT_FALSE(refused.pixels);
    EXPECT_EQ(refused.error, "Image too big: 8 x 8, more than 63 pixels\n");
    // No caller's limit reaches past the decoder's own.
    EXPECT_EQ(LoadJPGBytes(WithClaimedSize(jpeg, 8193, 8192), UINT64_MAX).error,
              "Image too big: 8193 x 8192, more than 67108864 pixels\n");
}

TEST(JpegLoader, MissingInputIsNothingWithoutAMessage) {
    Recorder r;
    EXPECT_FALSE(r.Kept(LoadJPGFile(r.loader, "/nonexistent/tanzuri/picture.jpg")));
    EXPECT_FALSE(r.Kept(LoadJPGFile(r.loader, "/tmp")));  // a folder opens, but is no file

    const auto jpeg = EncodeJpeg(Flat(4, 4, {1, 2, 3}));
    OneJpegModule module("PICTURE", jpeg);
    EXPECT_FALSE(r.Kept(LoadJPGResource(r.loader, module, "OTHER", module.size())));
    // A length past the resource's end is refused rather than read.
    EXPECT_FALSE(r.Kept(LoadJPGResource(r.loader, module, "PICTURE", module.size() + 1)));
    EXPECT_TRUE(r.errors.empty());
    // A name is found regardless of case, as resource names are.
    EXPECT_TRUE(r.Kept(LoadJPGResource(r.loader, module, "picture", module.size())));
}

TEST(JpegLoader, TheDecodersOwnBufferCountsInTheLimit) {
    // A picture in several scans costs 6 bytes a pixel in the library besides
    // the 3 of its rows: 8192 x 8192 would need 576 MiB from a file of 700 bytes.
    const auto tiny = EncodeJpeg(Gradient(16, 16), JpegCoding{.progressive = true});
    // Both sizes pass the pixel limit and fail on memory alone. At 9 bytes a pixel, 7800 x 7800
    // comes to about 522 MiB, just above the 512 allowed.
    for (uint16_t side : {8192, 7800}) {
        Recorder r;
        r.ListenToProgress();
        EXPECT_FALSE(r.File(WithClaimedSize(tiny, side, side))) << side;
        const std::string size = std::to_string(side) + " x " + std::to_string(side);
        EXPECT_EQ(r.errors,
                  std::vector<std::string>{"Image too big: " + size + ", decoding it needs more than 512 MiB\n"});
        EXPECT_TRUE(r.progress.empty()) << "refused at the header";
    }
    // Well within it, the same file decodes, its missing data made up.
    Recorder r;
    // 2048 x 2048 at 9 bytes a pixel is 36 MiB.
    const auto within = r.File(WithClaimedSize(tiny, 2048, 2048));
    ASSERT_TRUE(within);
    EXPECT_EQ(within->width, 2048);
    // As a sequential picture the same size costs only its rows.
    const auto sequential = r.File(WithClaimedSize(EncodeJpeg(Gradient(16, 16)), 8192, 8192));
    // 8192 x 8192 lies exactly on the pixel limit, and its rows take 192 MiB at 3 bytes a pixel.
    ASSERT_TRUE(sequential);
    EXPECT_EQ(sequential->height, 8192);
    EXPECT_TRUE(r.errors.empty());
}

TEST(JpegLoader, ScanBombsAreRefusedWhileTheirScansAreRead) {
    const auto progressive = EncodeJpeg(Gradient(64, 64), JpegCoding{.progressive = true});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decoded;
    };
    // The limit of 100 counts the picture's own scans too, so 80 repeats leave room for the rest
    // and 100 do not.
    const Case cases[] = {
        {"as written", progressive, true},
        {"with scans up to the limit", WithFirstScanRepeated(progressive, 80), true},
        {"with more", WithFirstScanRepeated(progressive, 100), false},
        {"with thousands", WithFirstScanRepeated(progressive, 5000), false},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.ListenToProgress();
        EXPECT_EQ(r.File(c.bytes).has_value(), c.decoded) << c.what;
        EXPECT_EQ(r.Resource(c.bytes).has_value(), c.decoded) << c.what;
        // Parentheses make this two copies of the message, one for the file and one for the
        // resource.
        const std::vector<std::string> refused(2, "Too many scans: more than 100\n");
        EXPECT_EQ(r.errors, c.decoded ? std::vector<std::string>{} : refused) << c.what;
        // Refused while the scans are read, before a row is given.
        if (!c.decoded) {
            EXPECT_TRUE(r.progress.empty()) << c.what;
        }
    }

    // Fewer scans of a large picture walk as many blocks: each of these walks
    // all 3 x 512 x 512 blocks of a 4096 x 4096 picture.
    const auto large = WithClaimedSize(progressive, 4096, 4096);
    Recorder r;
    EXPECT_TRUE(r.File(WithFirstScanRepeated(large, 5)));
    EXPECT_TRUE(r.errors.empty());
    // Thirty repeats stay far below 100 scans, so it is the work that is refused: 786432 blocks a
    // scan, some 23 million in all, against about 4 million for the five repeats above. Memory is
    // not the cause, as 4096 x 4096 needs only 144 MiB.
    EXPECT_FALSE(r.File(WithFirstScanRepeated(large, 30)));
    EXPECT_EQ(r.errors, std::vector<std::string>{"Too many scans for an image of 4096 x 4096\n"});
}

TEST(JpegLoader, FifoIsRefusedAtOnce) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tanzuri-fifo-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string fifo = (folder / "picture.jpg").string();
    // mkfifo fails if the path already exists, so the folder carries the process id to keep test
    // runs apart.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    Recorder r;
    // Opening a FIFO for reading normally blocks until a writer comes. The load runs on another
    // thread so that a blocked one fails the test after five seconds instead of hanging it.
    auto load = std::async(std::launch::async, [&] { return LoadJPGFile(r.loader, fifo).pixels.has_value(); });
    const bool returned = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned) {
        // Give the waiting open a writer, so the test ends and reports.
        const int writer = open(fifo.c_str(), O_WRONLY);
        // Closing without writing gives the reader an end of file, so the load can finish and
        // get() below returns.
        if (writer >= 0) close(writer);
    }
    EXPECT_TRUE(returned);
    EXPECT_FALSE(load.get());
    EXPECT_TRUE(r.errors.empty());
    // Removed only after get(), when the other thread no longer uses the path.
    std::filesystem::remove_all(folder);
}

}  // namespace
