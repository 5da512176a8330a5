/*
 * Draws the whole tile set once and checks the pictures pixel by pixel: sizes, grid, colours,
 * borders, margins and how far any two faces differ. Single faces are cropped from the shared
 * sheet through FaceSlot, so the tests that go kind by kind depend on that mapping, which has a
 * test of its own. The last two tests write the pictures into temporary folders, to read them back
 * or to provoke a failure.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/palette.h"
#include "tools/assets/tiles/tile_files.h"
#include "tools/assets/tiles/tile_sheet.h"

namespace {

class TileSetTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test; the tests only read the shared
    // pictures, so their order does not matter.
    static void SetUpTestSuite() { pictures_ = new TileSetPictures(DrawTileSet()); }
    static void TearDownTestSuite() {
        delete pictures_;
        pictures_ = nullptr;
    }
    static QImage Face(int kind) {
        return pictures_->faces.copy(QRect(FaceSlot(kind), QSize(FACE_WIDTH, FACE_HEIGHT)));
    }
    static TileSetPictures* pictures_;
};

TileSetPictures* TileSetTest::pictures_ = nullptr;

// A face and its line take 37 columns and 47 rows, so the lines are columns 36, 73 and so on to
// 221, and rows 46 to 328.
bool IsSeparator(int x, int y) { return x % (FACE_WIDTH + 1) == FACE_WIDTH || y % (FACE_HEIGHT + 1) == FACE_HEIGHT; }

// Within two pixels of a corner, counted along both edges: the bevel.
bool InBevel(int x, int y) {
    // Distances run to the nearer edge on each axis: (1, 1) and (2, 0) add up to 2 and belong to
    // the bevel, (2, 1) adds up to 3 and does not.
    const int dx = std::min(x, FACE_WIDTH - 1 - x), dy = std::min(y, FACE_HEIGHT - 1 - y);
    return dx + dy <= 2;
}

bool InSafeArea(int x, int y) { return x >= SAFE_LEFT && x <= SAFE_RIGHT && y >= SAFE_TOP && y <= SAFE_BOTTOM; }

TEST_F(TileSetTest, PicturesHaveTheirFixedSizes) {
    // The sizes are written out, so a changed constant fails here: 6 · 37 = 222 and 7 · 47 = 329.
    EXPECT_EQ(pictures_->faces.size(), QSize(222, 329));
    EXPECT_EQ(pictures_->left.size(), QSize(6, 46));
    EXPECT_EQ(pictures_->bottom.size(), QSize(36, 6));
}

TEST_F(TileSetTest, SeparatorGreyIsExactlyTheGridBetweenFaces) {
    const QImage& sheet = pictures_->faces;
    // Comparing the two conditions works both ways: grey inside a face fails just as a grid pixel
    // of another colour does.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            ASSERT_EQ(sheet.pixel(x, y) == qRgb(128, 128, 128), IsSeparator(x, y)) << x << "," << y;
}

TEST_F(TileSetTest, EveryPixelIsAPaletteColour) {
    const std::vector<QRgb> palette = TilePalette();
    ASSERT_EQ(palette.size(), 16u);
    // The alpha byte is forced to opaque before the lookup, so only red, green and blue decide the
    // match.
    for (const QImage* image : {&pictures_->faces, &pictures_->left, &pictures_->bottom})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                ASSERT_NE(std::find(palette.begin(), palette.end(), image->pixel(x, y) | 0xFF000000), palette.end())
                    << x << "," << y;
}

// The painter crops a face's last two columns and rows for its outline, so
// nothing but the white plate may lie between the border and the safe area.
TEST_F(TileSetTest, FacesAreFramedAndDrawnInsideTheSafeArea) {
    for (int kind = 1; kind <= KIND_COUNT; ++kind) {
        const QImage face = Face(kind);
        for (int y = 0; y < FACE_HEIGHT; ++y)
            for (int x = 0; x < FACE_WIDTH; ++x) {
                if (InBevel(x, y)) continue;
                const bool border = x == 0 || y == 0 || x == FACE_WIDTH - 1 || y == FACE_HEIGHT - 1;
                const QRgb expected = border ? InkRgb(Ink::Black) : InkRgb(Ink::White);
                // Inside the safe area any colour may stand; only the border and the ring between
                // the two are compared.
                if (border || !InSafeArea(x, y)) {
                    ASSERT_EQ(face.pixel(x, y), expected) << kind << ": " << x << "," << y;
                }
            }
        // The loop skipped the bevel. Here the corner pixel may have any colour but white, as long
        // as the opposite corner matches it, while the pixel diagonally inside it must be black.
        EXPECT_EQ(face.pixel(0, 0), face.pixel(FACE_WIDTH - 1, FACE_HEIGHT - 1)) << kind;
        EXPECT_NE(face.pixel(0, 0), InkRgb(Ink::White)) << kind;
        EXPECT_EQ(face.pixel(1, 1), InkRgb(Ink::Black)) << kind;
    }
}

TEST_F(TileSetTest, OnlyTheWhiteDragonIsBlank) {
    for (int kind = 1; kind <= KIND_COUNT; ++kind) {
        const QImage face = Face(kind);
        int inked = 0;
        for (int y = SAFE_TOP; y <= SAFE_BOTTOM; ++y)
            for (int x = SAFE_LEFT; x <= SAFE_RIGHT; ++x) inked += face.pixel(x, y) != InkRgb(Ink::White);
        if (kind == 10) {
            EXPECT_EQ(inked, 0);
        } else {
            EXPECT_GT(inked, 60) << "kind " << kind;
        }
    }
}

// A stand-in for "told apart at a glance": any two faces differ in a good
// number of pixels, so no kind repeats another or differs by a speck.
TEST_F(TileSetTest, FacesDifferClearlyFromOneAnother) {
    std::vector<QImage> faces;
    for (int kind = 1; kind <= KIND_COUNT; ++kind) faces.push_back(Face(kind));
    // Starting at a + 1 compares each pair once, 861 pairs for 42 kinds; index 0 is kind 1, hence
    // the + 1 in the message.
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b) {
            int different = 0;
            for (int y = 0; y < FACE_HEIGHT; ++y)
                for (int x = 0; x < FACE_WIDTH; ++x) different += faces[a].pixel(x, y) != faces[b].pixel(x, y);
            EXPECT_GE(different, 40) << "kinds " << a + 1 << " and " << b + 1;
        }
}

TEST_F(TileSetTest, SheetHoldsEachKindInItsSlot) {
    EXPECT_EQ(FaceSlot(1), QPoint(0, 0));
    EXPECT_EQ(FaceSlot(6), QPoint(185, 0));
    // Kind 10 has index 9, which is column 3 of row 1: 3 · 37 = 111 and 1 · 47 = 47.
    EXPECT_EQ(FaceSlot(10), QPoint(111, 47));
    EXPECT_EQ(FaceSlot(42), QPoint(185, 282));
    for (int kind : {1, 10, 20, 42}) EXPECT_EQ(Face(kind), DrawFace(kind)) << kind;
}

// Only the sides' outer edges carry the outline: the edge against the face
// must stay cream, or tiles would show a doubled black line there.
TEST_F(TileSetTest, SidesAreOutlinedOnTheirOuterEdgesOnly) {
    const QImage& left = pictures_->left;
    for (int y = 0; y < left.height(); ++y) EXPECT_EQ(left.pixel(0, y), InkRgb(Ink::Black)) << y;
    for (int x = 0; x < left.width(); ++x) EXPECT_EQ(left.pixel(x, 0), InkRgb(Ink::Black)) << x;
    // Row 0 is left out because the black top edge runs across it to the last column.
    for (int y = 1; y < left.height(); ++y) EXPECT_NE(left.pixel(left.width() - 1, y), InkRgb(Ink::Black)) << y;

    const QImage& bottom = pictures_->bottom;
    const int last = bottom.height() - 1;
    for (int x = 0; x < bottom.width(); ++x) EXPECT_EQ(bottom.pixel(x, last), InkRgb(Ink::Black)) << x;
    for (int y = 0; y <= last; ++y) EXPECT_EQ(bottom.pixel(bottom.width() - 1, y), InkRgb(Ink::Black)) << y;
    // The last column is left out because the outlined right end starts in row 0.
    for (int x = 0; x < bottom.width() - 1; ++x) EXPECT_NE(bottom.pixel(x, 0), InkRgb(Ink::Black)) << x;
}

TEST_F(TileSetTest, WrittenBitmapsAreFourBitAndHoldThePictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(WriteTileSet(*pictures_, dir.path()), QString());
    const std::pair<const char*, const QImage*> files[] = {
        {"tileset-faces.bmp", &pictures_->faces},
        {"tileset-left.bmp", &pictures_->left},
        {"tileset-bottom.bmp", &pictures_->bottom},
    };
    for (const auto& [name, drawn] : files) {
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // A BMP header keeps its bits per pixel in bytes 28 and 29, low byte first, so 30 bytes
        // are enough.
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30) << name;
        EXPECT_EQ(header.left(2), QByteArray("BM")) << name;
        EXPECT_EQ(header[28], 4) << name;  // bits per pixel

        const QImage read(path, "BMP");
        ASSERT_FALSE(read.isNull()) << name;
        // The file comes back with a colour table, so both sides are converted to compare colours
        // rather than storage formats.
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), drawn->convertToFormat(QImage::Format_RGB32)) << name;
    }
}

TEST_F(TileSetTest, WritingIntoAMissingFolderNamesTheFailedFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is never created, so the first write fails, which also pins the faces as the
    // first file written.
    const QString missing = dir.filePath("absent");
    EXPECT_EQ(WriteTileSet(*pictures_, missing), missing + "/tileset-faces.bmp");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is constructed, so it must be set before
    // that; a value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
