/*
 * Runs JpegCommand on a good picture, a file that is no JPEG and a missing path, and compares the
 * whole text, final newline included.
 */
#include "tools/cli/jpeg_command.h"

#include <gtest/gtest.h>

#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

TEST(JpegCommand, ToldTheSizeAndRowsOrTheError) {
    const TempFile picture(EncodeJpeg(Flat(7, 3, {1, 2, 3})));
    const JpegCommandResult decoded = JpegCommand(picture.path());
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "{\"width\":7,\"height\":3,\"rows\":3}");

    // The message quotes the first two bytes in hex: 'P' is 0x50 and 'K' is 0x4b.
    const TempFile notJpeg({'P', 'K', 3, 4});
    const JpegCommandResult refused = JpegCommand(notJpeg.path());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Not a JPEG file: starts with 0x50 0x4b\n");

    const JpegCommandResult missing = JpegCommand("/nonexistent/picture.jpg");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.text, "cannot read /nonexistent/picture.jpg\n");
}

}  // namespace
