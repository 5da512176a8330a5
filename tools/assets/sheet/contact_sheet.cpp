/*
 * The sheet is laid out first and painted second, because its height is known only once the
 * entries have been wrapped into rows. Flow appends positions to one shared list and returns the
 * bottom it reached, from which the next block starts. The painting loop then treats feature,
 * small and large entries alike.
 */
#include "tools/assets/sheet/contact_sheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 18;
constexpr int kLabelHeight = 18;
constexpr int kTitleHeight = 34;
constexpr int kMinWidth = 2 * 800 + kGap + 2 * kMargin;  // the two big pictures side by side
const QColor kBackground(184, 184, 184);
const QColor kFrame(96, 96, 96);
const QColor kText(24, 24, 24);

struct Placed {
    // Points into the caller's entries, which must outlive the list.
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
        // The x > left test lets an entry wider than the row stand at its start instead of
        // wrapping again and leaving an empty row.
        if (x > left && x + CellWidth(e, metrics) > right) {
            x = left;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        out.push_back({&e, {x, y}});
        x += CellWidth(e, metrics) + kGap;
        rowHeight = std::max(rowHeight, e.image.height() + kLabelHeight);
    }
    return entries.empty() ? top : y + rowHeight;
}

}  // namespace

QImage PaintContactSheet(const SheetEntry* feature, const std::vector<SheetEntry>& small,
                         const std::vector<SheetEntry>& large) {
    int width = kMinWidth;
    for (const SheetEntry& e : large) width = std::max(width, e.image.width() + 2 * kMargin);
    std::vector<Placed> placed;
    const int top = kMargin + kTitleHeight;
    int flowLeft = kMargin, bottom = top;
    if (feature) {
        placed.push_back({feature, {kMargin, top}});
        flowLeft = kMargin + feature->image.width() + kGap;
        // Keeps at least 400 pixels beside the feature for the small entries.
        width = std::max(width, flowLeft + 400 + kMargin);
        bottom = top + feature->image.height() + kLabelHeight;
    }
    // The feature may reach lower than the small entries, so the large ones start below whichever
    // ends last.
    bottom = std::max(bottom, Flow(small, flowLeft, width - kMargin, top, placed));
    bottom = Flow(large, kMargin, width - kMargin, bottom + kGap, placed);

    QImage sheet(width, bottom + kMargin, QImage::Format_RGB32);
    sheet.fill(kBackground);
    QPainter p(&sheet);
    const QFont font = LabelFont();
    QFont title = font;
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kText);
    p.drawText(QPoint(kMargin, kMargin + 18),
               "Velmora Tanzuri Solitaire: every picture of resources/ at 1×, the tile faces also at 3×");
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const Placed& item : placed) {
        const QImage& image = item.entry->image;
        p.setPen(kFrame);
        // A one-pixel outline covers one pixel more than the rectangle's size. For an image 10
        // wide at x = 20, the lines fall on 19 and 30, just outside its pixels 20..29.
        p.drawRect(QRect(item.at - QPoint(1, 1), image.size() + QSize(1, 1)));
        p.drawImage(item.at, image);
        p.setPen(kText);
        // drawText takes the baseline, so the ascent is added to put the label's top 4 pixels
        // below the image.
        p.drawText(QPoint(item.at.x(), item.at.y() + image.height() + 4 + metrics.ascent()), item.entry->label);
    }
    p.end();
    return sheet;
}
