// Area-averaging shrink: known means of small pictures, in linear light.
#include "platform/gdi/area_average.h"

#include <gtest/gtest.h>

#include "tests/platform/gdi/pictures.h"

namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;
constexpr uint32_t Grey(uint8_t v) { return Rgb(v, v, v); }

Picture Shrunk(const Picture& source, int32_t w, int32_t h) {
    Picture out = Picture::MakeColor(w, h, 0x123456);
    EXPECT_TRUE(AreaAverage(source, 0, 0, source.width, source.height, out, 0, 0, w, h));
    return out;
}

TEST(AreaAverage, EachPixelIsTheLinearMeanOfWhatItCovers) {
    struct Case {
        const char* what;
        Picture source;
        int32_t w, h;
        std::vector<uint32_t> wanted;
    };
    const Case cases[] = {
        // Half black, half white is half the light: 188, not the 128 of the stored numbers.
        {"2 x 2 checker", Picture{PictureFormat::Color, 2, 2, {kBlack, kWhite, kWhite, kBlack}}, 1, 1, {Grey(188)}},
        {"channels apart", ColorRow({kRed, kBlue, Grey(10), Grey(10)}), 2, 1, {Rgb(188, 0, 188), Grey(10)}},
        // Three into two: the middle pixel is split between both.
        {"3 into 2", ColorRow({kWhite, kBlack, kBlack}), 2, 1, {Grey(213), kBlack}},
        {"3 into 2, mirrored", ColorRow({kBlack, kBlack, kWhite}), 2, 1, {kBlack, Grey(213)}},
        {"one white of four", Picture{PictureFormat::Color, 2, 2, {kWhite, kBlack, kBlack, kBlack}}, 1, 1, {Grey(137)}},
        {"200 and 100", ColorRow({Grey(200), Grey(100)}), 1, 1, {Grey(160)}},
        // Down only: columns are kept as they are.
        {"rows only", Picture{PictureFormat::Color, 2, 2, {kWhite, kRed, kBlack, kRed}}, 2, 1, {Grey(188), kRed}},
    };
    for (const Case& c : cases) {
        const Picture out = Shrunk(c.source, c.w, c.h);
        EXPECT_EQ(out.pixels, c.wanted) << c.what;
    }
}

TEST(AreaAverage, AFlatPictureKeepsItsColourExactly) {
    for (int v = 0; v < 256; ++v) {
        const Picture out = Shrunk(Picture::MakeColor(7, 5, Grey(uint8_t(v))), 3, 2);
        ASSERT_EQ(out.pixels, std::vector<uint32_t>(6, Grey(uint8_t(v)))) << v;
    }
    for (const uint32_t c : {0x8B5A2Bu, 0xF4EACEu, 0x16963Cu, 0x010203u})
        EXPECT_EQ(Shrunk(Picture::MakeColor(108, 138, c), 87, 111).pixels, std::vector<uint32_t>(87 * 111, c));
}

TEST(AreaAverage, WritesOnlyItsRectangleFromOnlyItsRectangle) {
    // A white 2 x 2 block inside a red frame, shrunk into the middle of a blue picture.
    Picture source = Picture::MakeColor(4, 4, kRed);
    for (int32_t y = 1; y < 3; ++y)
        for (int32_t x = 1; x < 3; ++x) source.at(x, y) = kWhite;
    Picture target = Picture::MakeColor(3, 3, kBlue);
    ASSERT_TRUE(AreaAverage(source, 1, 1, 2, 2, target, 1, 1, 1, 1));
    std::vector<uint32_t> wanted(9, kBlue);
    wanted[4] = kWhite;
    EXPECT_EQ(target.pixels, wanted);
}

TEST(AreaAverage, RefusesEnlargingAndRectanglesOutside) {
    const Picture source = Picture::MakeColor(4, 4, kWhite);
    Picture target = Picture::MakeColor(4, 4, kBlue);
    Picture mono = Picture::MakeMono(2, 2, 1);
    EXPECT_FALSE(AreaAverage(source, 0, 0, 2, 2, target, 0, 0, 3, 2));  // wider than the source
    EXPECT_FALSE(AreaAverage(source, 0, 0, 2, 2, target, 0, 0, 0, 2));
    EXPECT_FALSE(AreaAverage(source, 3, 0, 2, 2, target, 0, 0, 1, 1));   // source past the right edge
    EXPECT_FALSE(AreaAverage(source, -1, 0, 2, 2, target, 0, 0, 1, 1));  // and before the left
    EXPECT_FALSE(AreaAverage(source, 0, 0, 4, 4, target, 3, 3, 2, 2));   // target past its corner
    EXPECT_FALSE(AreaAverage(source, 0, 0, 4, 4, mono, 0, 0, 2, 2));
    const Picture wide = Picture::MakeColor(kMaxAveragedWidth + 1, 1, kWhite);
    EXPECT_FALSE(AreaAverage(wide, 0, 0, wide.width, 1, target, 0, 0, 1, 1));
    EXPECT_EQ(target.pixels, std::vector<uint32_t>(16, kBlue));
    EXPECT_EQ(mono.pixels, std::vector<uint32_t>(4, 1));
}

}  // namespace
