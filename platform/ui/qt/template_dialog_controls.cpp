// What the program sets and reads on an open dialog's controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/qt/conversions.h"
#include "platform/ui/qt/template_dialog.h"

template <class Widget>
Widget* TemplateDialog::Find(int32_t id) const {
    if (id == -1) return nullptr;
    for (const Shown& shown : controls_)
        if (shown.id == id) return qobject_cast<Widget*>(shown.widget);
    return nullptr;
}

void TemplateDialog::SetText(int32_t id, const std::string& text) {
    const QString shown = ToQString(text);
    if (auto* label = Find<QLabel>(id)) {
        label->setText(WithoutMnemonic(shown));
        if (label->isVisible()) label->repaint();  // at once, like the progress bar beside it
    } else if (auto* line = Find<QLineEdit>(id)) {
        line->setText(shown);
    } else if (auto* lines = Find<QTextEdit>(id)) {
        const Qt::Alignment alignment = lines->alignment();
        lines->setPlainText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Every paragraph takes the field's alignment, as an edit control's lines do.
        QTextCursor all(lines->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(alignment);
        all.mergeBlockFormat(format);
    } else if (auto* button = Find<QAbstractButton>(id)) {
        button->setText(shown);
    } else if (auto* group = Find<QGroupBox>(id)) {
        group->setTitle(WithoutMnemonic(shown));
    }
}

std::string TemplateDialog::Text(int32_t id) const {
    if (const auto* line = Find<QLineEdit>(id)) return ToUtf8(line->text());
    if (const auto* lines = Find<QTextEdit>(id)) return ToUtf8(lines->toPlainText());
    if (const auto* label = Find<QLabel>(id)) return ToUtf8(label->text());
    if (const auto* button = Find<QAbstractButton>(id)) return ToUtf8(button->text());
    if (const auto* group = Find<QGroupBox>(id)) return ToUtf8(group->title());
    return {};
}

void TemplateDialog::SelectText(int32_t id) {
    if (auto* line = Find<QLineEdit>(id)) line->selectAll();
}

void TemplateDialog::SetChecked(int32_t id, bool checked) {
    if (auto* box = Find<QCheckBox>(id)) box->setChecked(checked);
}

bool TemplateDialog::Checked(int32_t id) const {
    const auto* box = Find<QCheckBox>(id);
    return box && box->isChecked();
}

// The bar repaints at once by itself, and only when a step moves it by a
// pixel: a repaint for every row of a large picture took longer than
// decoding it.
void TemplateDialog::SetProgress(int32_t id, int32_t low, int32_t high, int32_t position) {
    auto* bar = Find<QProgressBar>(id);
    if (!bar) return;
    high = std::max(low, high);
    bar->setRange(low, high);
    bar->setValue(std::clamp(position, low, high));
}

void TemplateDialog::SetList(int32_t id, std::vector<Column> columns, std::vector<Row> rows,
                             std::vector<Picture> images, uint32_t transparentColor) {
    auto* list = Find<QTreeWidget>(id);
    if (!list) return;
    const int count = std::max<int>(1, int(columns.size()));
    list->clear();
    list->setColumnCount(count);
    QStringList headers;
    for (const Column& c : columns) headers << ToQString(c.title);
    list->setHeaderLabels(headers);
    list->setHeaderHidden(columns.empty());
    auto alignment = [&columns](size_t c) {
        return Qt::AlignVCenter | (c < columns.size() && columns[c].alignRight ? Qt::AlignRight : Qt::AlignLeft);
    };
    for (size_t c = 0; c < columns.size(); ++c) list->headerItem()->setTextAlignment(int(c), alignment(c));
    std::vector<QIcon> icons;
    for (const Picture& image : images) icons.emplace_back(QPixmap::fromImage(ToImage(image, transparentColor)));
    for (const Row& row : rows) {
        auto* item = new QTreeWidgetItem(list);
        for (size_t c = 0; c < row.cells.size() && c < size_t(count); ++c) {
            item->setText(int(c), ToQString(row.cells[c]));
            item->setTextAlignment(int(c), alignment(c));
        }
        if (row.image >= 0 && size_t(row.image) < icons.size()) item->setIcon(0, icons[size_t(row.image)]);
    }
    // A width the program measured for a text is the text's room: the
    // view's own margins on both sides of a cell come on top. Our font is
    // not the one the widths were chosen for, so a column also takes what
    // its header and its cells need; the last one is stretched over the rest.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QAbstractItemView& view = *list;  // where the cells' widths are public
    for (size_t c = 0; c + 1 < columns.size(); ++c) {
        const int asked = std::max(0, columns[c].width) + margins;
        list->setColumnWidth(
            int(c), std::max({asked, list->header()->sectionSizeHint(int(c)), view.sizeHintForColumn(int(c))}));
    }
}

int32_t TemplateDialog::ListClientWidth(int32_t id) const {
    const auto* list = Find<QTreeWidget>(id);
    if (!list) return -1;
    const int scroll = list->verticalScrollBar()->isVisible() ? list->verticalScrollBar()->width() : 0;
    return std::max(0, list->width() - 2 * list->frameWidth() - scroll);
}

int32_t TemplateDialog::TextWidth(int32_t id, std::string_view text) const {
    const auto* widget = Find<QWidget>(id);
    return widget ? widget->fontMetrics().horizontalAdvance(ToQString(text)) : -1;
}
