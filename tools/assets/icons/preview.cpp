/*
 * Arranges the generated pictures in rows on a grey canvas and returns the part that was used.
 * DrawPreview loads them from disk, so the bitmaps and icons must have been written before it
 * runs. Sheet holds the position: Put draws and moves right, NewRow moves below the tallest
 * picture of the row, and the used area grows along the way.
 */
#include "tools/assets/icons/preview.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tools/assets/icons/medals.h"

namespace {

// Serves both as the space between pictures and as the margin round the sheet.
constexpr int GAP = 12;
const QColor DIALOG_GREY(212, 208, 200);

QImage Read(const QString& path) {
    QImage image(path);
    if (image.isNull()) throw std::runtime_error("cannot read back " + path.toStdString());
    return image.convertToFormat(QImage::Format_ARGB32);
}

// An icon file holds several sizes, and loading it as a plain QImage would give just one, so the
// reader is stepped through them all. A file that yields none throws.
std::vector<QImage> ReadIcon(const QString& path) {
    QImageReader reader(path, "ico");
    std::vector<QImage> images;
    for (QImage image; reader.read(&image);) {
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
        if (!reader.jumpToNextImage()) break;
    }
    if (images.empty()) throw std::runtime_error("cannot read back " + path.toStdString());
    return images;
}

// By default scaled does no smoothing, so each pixel becomes a crisp square that can be judged by
// eye.
QImage Enlarged(const QImage& image, int factor) { return image.scaled(image.size() * factor); }

// The medals as the score list shows them: magenta is the list's white.
QImage OnWhite(QImage medals) {
    // The argument is a copy, so the caller can still show the magenta original. The exact
    // comparison works because Read has converted the pixels to ARGB32.
    for (int y = 0; y < medals.height(); ++y)
        for (int x = 0; x < medals.width(); ++x)
            if (medals.pixel(x, y) == TRANSPARENT_MAGENTA) medals.setPixel(x, y, qRgb(255, 255, 255));
    return medals;
}

// Draws pictures left to right in rows.
class Sheet {
public:
    explicit Sheet(QImage& canvas) : painter_(&canvas) {}
    void Put(const QImage& image) {
        painter_.drawImage(x_, y_, image);
        x_ += image.width() + GAP;
        rowHeight_ = std::max(rowHeight_, image.height());
        // By now x_ includes the gap after the picture, so the area keeps a margin at the right
        // and below: a first picture of 100 by 20 gives 124 by 44.
        used_ |= QRect(0, 0, x_, y_ + rowHeight_ + GAP);
    }
    void NewRow() {
        x_ = GAP;
        y_ += rowHeight_ + GAP;
        // Without the reset, a tall row would keep pushing all later rows down by its own height.
        rowHeight_ = 0;
    }
    QRect Used() const { return used_; }

private:
    QPainter painter_;
    int x_ = GAP, y_ = GAP, rowHeight_ = 0;
    QRect used_;
};

}  // namespace

QImage DrawPreview(const QString& resourcesDir, const QString& largeIconPath) {
    const QImage toolbar = Read(resourcesDir + "/bitmaps/toolbar.bmp");
    const QImage medals = Read(resourcesDir + "/bitmaps/medals.bmp");
    const QImage about = Read(resourcesDir + "/bitmaps/about.bmp");
    const QImage large = Read(largeIconPath);

    // Has to be large enough for the whole sheet, since the painter clips what falls outside.
    QImage canvas(2000, 2000, QImage::Format_ARGB32);
    canvas.fill(DIALOG_GREY);
    QRect used;
    {
        // The sheet lives in a block of its own so that its painter has finished before the canvas
        // is copied; only the used rectangle is carried out.
        Sheet sheet(canvas);
        sheet.Put(Enlarged(toolbar, 4));
        sheet.Put(toolbar);
        sheet.NewRow();
        sheet.Put(Enlarged(OnWhite(medals), 4));
        sheet.Put(OnWhite(medals));
        sheet.Put(medals);
        sheet.NewRow();
        sheet.Put(Enlarged(about, 3));
        sheet.Put(about);
        sheet.Put(large);
        sheet.NewRow();
        for (const char* name : {"program", "game", "view", "hints"}) {
            const std::vector<QImage> images = ReadIcon(resourcesDir + "/icons/" + name + ".ico");
            for (const QImage& image : images) sheet.Put(Enlarged(image, 4));
            for (const QImage& image : images) sheet.Put(image);
            sheet.NewRow();
        }
        used = sheet.Used();
    }
    return canvas.copy(used);
}
