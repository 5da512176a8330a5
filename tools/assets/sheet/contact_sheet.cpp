/*
 * Lays out labelled pictures first and paints them second. Flow only measures and records
 * positions, so the final width and height are known before the image is allocated; one loop then
 * draws each recorded picture with its frame and label. Layout and painting both measure text with
 * LabelFont, which keeps labels inside the cells reserved for them.
 */
#include "tools/assets/sheet/contact_sheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int MARGIN = 20;
constexpr int GAP = 18;
constexpr int LABEL_HEIGHT = 18;
constexpr int TITLE_HEIGHT = 34;
constexpr int MIN_WIDTH = 2 * 800 + GAP + 2 * MARGIN;  // the two big pictures side by side
const QColor BACKGROUND(184, 184, 184);
const QColor FRAME(96, 96, 96);
const QColor TEXT(24, 24, 24);

// Points into the caller's entries, so those must stay in place until painting ends.
struct Placed {
    const SheetEntry* entry;
    QPoint at;
};

QFont LabelFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    return font;
}

// A picture's cell is wide enough for its label too.
int CellWidth(const SheetEntry& e, const QFontMetrics& metrics) {
    return std::max(e.image.width(), metrics.horizontalAdvance(e.label));
}

// Left to right, wrapping into rows inside [left, right); returns the bottom.
int Flow(const std::vector<SheetEntry>& entries, int left, int right, int top, std::vector<Placed>& out) {
    const QFontMetrics metrics(LabelFont());
    int x = left, y = top, rowHeight = 0;
    for (const SheetEntry& e : entries) {
        // The x > left test lets a picture too wide for any row stay on the row it starts, instead
        // of wrapping again from an empty one. With right at 1638, a 150-pixel cell at x = 1500
        // would reach 1650 and wraps.
        if (x > left && x + CellWidth(e, metrics) > right) {
            x = left;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        out.push_back({&e, {x, y}});
        x += CellWidth(e, metrics) + GAP;
        rowHeight = std::max(rowHeight, e.image.height() + LABEL_HEIGHT);
    }
    return entries.empty() ? top : y + rowHeight;
}

}  // namespace

QImage PaintContactSheet(const SheetEntry* feature, const std::vector<SheetEntry>& small,
                         const std::vector<SheetEntry>& large) {
    int width = MIN_WIDTH;
    for (const SheetEntry& e : large) width = std::max(width, e.image.width() + 2 * MARGIN);
    std::vector<Placed> placed;
    const int top = MARGIN + TITLE_HEIGHT;
    int flowLeft = MARGIN, bottom = top;
    if (feature) {
        placed.push_back({feature, {MARGIN, top}});
        flowLeft = MARGIN + feature->image.width() + GAP;
        // Leaves at least 400 pixels beside the feature, the width of the widest small picture
        // that main passes.
        width = std::max(width, flowLeft + 400 + MARGIN);
        bottom = top + feature->image.height() + LABEL_HEIGHT;
    }
    bottom = std::max(bottom, Flow(small, flowLeft, width - MARGIN, top, placed));
    bottom = Flow(large, MARGIN, width - MARGIN, bottom + GAP, placed);

    QImage sheet(width, bottom + MARGIN, QImage::Format_RGB32);
    sheet.fill(BACKGROUND);
    QPainter p(&sheet);
    const QFont font = LabelFont();
    QFont title = font;
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(TEXT);
    p.drawText(QPoint(MARGIN, MARGIN + 18),
               "Velmora Tanzuri Solitaire: every picture of resources/ at 1×, the tile faces also at 3×");
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const Placed& item : placed) {
        const QImage& image = item.entry->image;
        p.setPen(FRAME);
        // A one-pixel pen covers one pixel more than the rectangle's size, so starting one up and
        // left and growing by one puts the frame just outside the picture.
        p.drawRect(QRect(item.at - QPoint(1, 1), image.size() + QSize(1, 1)));
        p.drawImage(item.at, image);
        p.setPen(TEXT);
        // drawText takes the baseline, hence the ascent: the top of the text sits 4 pixels below
        // the picture.
        p.drawText(QPoint(item.at.x(), item.at.y() + image.height() + 4 + metrics.ascent()), item.entry->label);
    }
    p.end();
    return sheet;
}
