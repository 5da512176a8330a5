// Velmora HD's pictures: their sizes, the grid, the framed faces with their
// drawings inside the safe area, and faces told apart from one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/assets/tiles/hd/hd_faces.h"
#include "tools/assets/tiles/hd/hd_tile_set.h"

namespace {

const HdTileSetPictures& Pictures() {
    static const HdTileSetPictures pictures = DrawHdTileSet();
    return pictures;
}

QImage Face(int kind) {
    const int n = kind - 1;
    return Pictures().faces.copy(n % 6 * (HD_FACE_WIDTH + 1), n / 6 * (HD_FACE_HEIGHT + 1), HD_FACE_WIDTH,
                                 HD_FACE_HEIGHT);
}

TEST(HdTileSet, PicturesAreThreeTimesTheBuiltInSizes) {
    EXPECT_EQ(Pictures().faces.size(), QSize(6 * 109, 7 * 139));
    EXPECT_EQ(Pictures().left.size(), QSize(18, 138));
    EXPECT_EQ(Pictures().bottom.size(), QSize(108, 18));
    const QImage& sheet = Pictures().faces;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const bool separator = x % 109 == 108 || y % 139 == 138;
            if (separator) {
                ASSERT_EQ(sheet.pixel(x, y), qRgb(128, 128, 128)) << x << "," << y;
            }
        }
}

// Between the border and the safe area every face is plain white, so the
// outline mode's crop never cuts a drawing; inside, all but the white dragon
// carry one.
TEST(HdTileSet, FacesAreFramedAndDrawnInsideTheSafeArea) {
    const QRect safe = HD_SAFE_AREA.toRect();
    for (int kind = 1; kind <= 42; ++kind) {
        const QImage face = Face(kind);
        EXPECT_EQ(face.pixel(HD_FACE_WIDTH / 2, 0), qRgb(0, 0, 0)) << kind;
        EXPECT_EQ(face.pixel(0, HD_FACE_HEIGHT / 2), qRgb(0, 0, 0)) << kind;
        int drawn = 0;
        for (int y = 3; y < HD_FACE_HEIGHT - 3; ++y)
            for (int x = 3; x < HD_FACE_WIDTH - 3; ++x) {
                // The cut corners have their own border.
                if (std::min(x, HD_FACE_WIDTH - 1 - x) + std::min(y, HD_FACE_HEIGHT - 1 - y) < 12) continue;
                const bool white = face.pixel(x, y) == qRgb(255, 255, 255);
                if (!safe.contains(x, y)) {
                    ASSERT_TRUE(white) << "kind " << kind << " at " << x << "," << y;
                }
                drawn += !white;
            }
        if (kind == 10)
            EXPECT_EQ(drawn, 0);
        else
            EXPECT_GE(drawn, 600) << kind;
    }
}

TEST(HdTileSet, FacesDifferClearlyFromOneAnother) {
    std::vector<QImage> faces;
    for (int kind = 1; kind <= 42; ++kind) faces.push_back(Face(kind));
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b) {
            int different = 0;
            for (int y = 0; y < HD_FACE_HEIGHT; ++y)
                for (int x = 0; x < HD_FACE_WIDTH; ++x) different += faces[a].pixel(x, y) != faces[b].pixel(x, y);
            EXPECT_GE(different, 9 * 40) << "kinds " << a + 1 << " and " << b + 1;
        }
}

}  // namespace
