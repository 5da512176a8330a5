// The built-in pictures decode cleanly with the library the program uses, at
// the exact byte counts the program passes for them.
#include "tests/resources/resource_bytes.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <string>
#include <vector>

namespace {

struct DecodeErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf fatal{};
    int warnings = 0;
    char lastMessage[JMSG_LENGTH_MAX] = "";
};

void OnFatalError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<DecodeErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, errors->lastMessage);
    std::longjmp(errors->fatal, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output, not a problem
    auto* errors = reinterpret_cast<DecodeErrors*>(cinfo->err);
    ++errors->warnings;
    cinfo->err->format_message(cinfo, errors->lastMessage);
}

struct Decoded {
    bool ok = false;
    std::string error;  // the library's message when not ok
    int warnings = 0;
    std::string lastWarning;
    unsigned width = 0, height = 0;
    int components = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    bool progressive = false;
    unsigned rowsRead = 0;
};

struct DecodeJob {
    DecodeErrors errors;
    jpeg_decompress_struct cinfo{};
    std::vector<JSAMPLE> row;
    Decoded result;
};

// Everything that changes after setjmp lives in the job, in memory, so that
// nothing is lost or left indeterminate when the library jumps back.
bool RunDecode(DecodeJob& job, std::span<const uint8_t> bytes) {
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.errors.fatal)) return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(cinfo, TRUE);
    job.result.width = cinfo->image_width;
    job.result.height = cinfo->image_height;
    job.result.components = cinfo->num_components;
    job.result.colourSpace = cinfo->jpeg_color_space;
    job.result.progressive = cinfo->progressive_mode;
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    job.row.resize(size_t(cinfo->output_width) * size_t(cinfo->output_components));
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW rows[1] = {job.row.data()};
        jpeg_read_scanlines(cinfo, rows, 1);
    }
    job.result.rowsRead = cinfo->output_scanline;
    jpeg_finish_decompress(cinfo);
    return true;
}

// A full decode to RGB rows, as the program's loader does.
Decoded DecodeFully(std::span<const uint8_t> bytes) {
    DecodeJob job;
    job.cinfo.err = jpeg_std_error(&job.errors.manager);
    job.errors.manager.error_exit = OnFatalError;
    job.errors.manager.emit_message = OnMessage;
    job.result.ok = RunDecode(job, bytes);
    jpeg_destroy_decompress(&job.cinfo);
    if (!job.result.ok) job.result.error = job.errors.lastMessage;
    job.result.warnings = job.errors.warnings;
    if (job.result.ok) job.result.lastWarning = job.errors.lastMessage;
    return job.result;
}

// The marker of the first frame header (0xC0 baseline, 0xC1 extended, 0xC2
// progressive ...), found by walking the segments; 0 when there is none.
int FrameMarker(std::span<const uint8_t> b) {
    if (!Inside(b, 0, 2) || b[0] != 0xFF || b[1] != 0xD8) return 0;
    uint64_t at = 2;
    while (Inside(b, at, 4) && b[at] == 0xFF) {
        const int marker = b[at + 1];
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) return marker;
        at += 2 + uint64_t(b[at + 2] << 8 | b[at + 3]);
    }
    return 0;
}

struct PictureCase {
    const char* name;
    size_t size;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class JpegResource : public testing::TestWithParam<PictureCase> {};

TEST_P(JpegResource, IsAnExactlySizedBaselinePictureThatDecodesCleanly) {
    const PictureCase& c = GetParam();
    const EmbeddedResource* r = FindEmbedded({0, "JPEG"}, {0, c.name});
    ASSERT_NE(r, nullptr) << "JPEG " << c.name << " is not embedded";
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(FrameMarker(Bytes(*r)), 0xC0) << "not a baseline frame";

    const Decoded d = DecodeFully(Bytes(*r));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.warnings, 0) << d.lastWarning;
    EXPECT_EQ(d.width, 800u);
    EXPECT_EQ(d.height, 600u);
    EXPECT_EQ(d.components, 3);
    EXPECT_EQ(d.colourSpace, JCS_YCbCr);
    EXPECT_FALSE(d.progressive);
    EXPECT_EQ(d.rowsRead, 600u);
}

INSTANTIATE_TEST_SUITE_P(All, JpegResource,
                         testing::Values(PictureCase{"IDJ_DEF_BCKG", 33039}, PictureCase{"JPG_END", 130081}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// The decoder check itself must notice what it is there to catch.
TEST(JpegDecodeCheck, ReportsTruncatedDataAsAWarningAndGarbageAsAnError) {
    const EmbeddedResource* r = FindEmbedded({0, "JPEG"}, {0, "IDJ_DEF_BCKG"});
    ASSERT_NE(r, nullptr);
    const Decoded truncated = DecodeFully(Bytes(*r).first(r->size / 2));
    EXPECT_TRUE(truncated.ok);
    EXPECT_GT(truncated.warnings, 0);

    const uint8_t garbage[] = {'B', 'M', 0, 0, 0, 0};
    const Decoded rejected = DecodeFully(garbage);
    EXPECT_FALSE(rejected.ok);
    EXPECT_NE(rejected.error.find("Not a JPEG file"), std::string::npos) << rejected.error;
}

}  // namespace
