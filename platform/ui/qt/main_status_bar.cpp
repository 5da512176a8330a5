#include "platform/ui/qt/main_status_bar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "platform/ui/qt/conversions.h"

int32_t StatusTextWidth(std::string_view text) {
    return QFontMetrics(QApplication::font("QStatusBar")).horizontalAdvance(ToQString(text));
}

// The program measures its parts on sample texts alone; each part here also
// gets room for its border and inset, so a text that fits its sample is not
// cut.
MainStatusBar::MainStatusBar(const std::vector<int32_t>& rightEdges, QWidget* parent) : QStatusBar(parent) {
    constexpr int kInsetLeft = 2, kInsetRight = 1, kBorder = 1;
    setSizeGripEnabled(false);
    setAccessibleName(QStringLiteral("Строка состояния"));
    int32_t left = 0;
    for (const int32_t edge : rightEdges) {
        auto* part = new QLabel(this);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        part->setLineWidth(kBorder);
        part->setContentsMargins(kInsetLeft, 0, kInsetRight, 0);
        part->setTextFormat(Qt::PlainText);
        if (edge >= 0) part->setFixedWidth(std::max(0, edge - left) + kInsetLeft + kInsetRight + 2 * kBorder);
        left = std::max(left, edge);
        addWidget(part, edge < 0 ? 1 : 0);  // a part without an edge reaches the bar's
        parts_.push_back(part);
    }
}

QString MainStatusBar::Text(int32_t part) const {
    return part >= 0 && size_t(part) < parts_.size() ? parts_[size_t(part)]->text() : QString();
}

void MainStatusBar::SetText(int32_t part, const std::string& text) {
    if (part < 0 || size_t(part) >= parts_.size()) return;
    parts_[size_t(part)]->setText(ToQString(text));  // repaints that part alone, and only when it changed
    // The parts' texts, for a screen reader.
    QStringList said;
    for (const QLabel* shown : parts_)
        if (!shown->text().isEmpty()) said << shown->text();
    setAccessibleDescription(said.join(QStringLiteral("; ")));
}
