#include "platform/ui/qt/status_bar_widget.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "platform/ui/qt/conversions.h"

int32_t StatusTextWidth(std::string_view text) {
    return QFontMetrics(QApplication::font("QStatusBar")).horizontalAdvance(ToQString(text));
}

StatusBarWidget::StatusBarWidget(std::vector<int32_t> rightEdges, QWidget* parent)
    : QStatusBar(parent), edges_(std::move(rightEdges)), texts_(edges_.size()) {
    setSizeGripEnabled(false);
    setMinimumHeight(fontMetrics().height() + 8);
    setAccessibleName(QStringLiteral("Строка состояния"));
}

QString StatusBarWidget::Text(int32_t part) const {
    return part >= 0 && size_t(part) < texts_.size() ? texts_[size_t(part)] : QString();
}

// Only the part whose text changed is painted again, so a ticking clock
// repaints its own part and nothing else.
void StatusBarWidget::SetText(int32_t part, const std::string& text) {
    if (part < 0 || size_t(part) >= texts_.size()) return;
    const QString shown = ToQString(text);
    if (texts_[size_t(part)] == shown) return;
    texts_[size_t(part)] = shown;
    update(PartBoxes()[size_t(part)]);
    // The parts are painted, not widgets: a screen reader gets their texts.
    QStringList said;
    for (const QString& t : texts_)
        if (!t.isEmpty()) said << t;
    setAccessibleDescription(said.join(QStringLiteral("; ")));
}

std::vector<QRect> StatusBarWidget::PartBoxes() const {
    std::vector<QRect> boxes;
    int32_t left = 0;
    int32_t padding = 0;
    for (const int32_t edge : edges_) {
        padding += kInsetLeft + kInsetRight;
        const int32_t right = edge < 0 ? width() : std::min(edge + padding, width());
        boxes.push_back(right <= left ? QRect() : QRect(left, 2, right - left, height() - 2));
        left = std::max(left, right);
    }
    return boxes;
}

// The program measures its parts on sample texts alone; each part here also
// gets room for its border and inset, so a text that fits its sample is not
// cut. A longer text is cut at the part's edge.
void StatusBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const std::vector<QRect> boxes = PartBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].isNull()) continue;
        qDrawShadePanel(&painter, boxes[i], palette(), true, 1);
        const QRect inside = boxes[i].adjusted(kInsetLeft, 1, -kInsetRight, -1);
        painter.setClipRect(inside);
        painter.setPen(palette().windowText().color());
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts_[i]);
        painter.setClipping(false);
    }
}
