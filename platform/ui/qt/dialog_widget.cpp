#include "platform/ui/qt/dialog_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

#include "platform/ui/messages.h"
#include "platform/ui/qt/input_sink.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/styled_widgets.h"
#include "platform/ui/styles.h"

namespace {

Qt::Alignment ColumnAlignment(int32_t format) {
    if (format == LVCFMT_RIGHT) return Qt::AlignRight | Qt::AlignVCenter;
    if (format == LVCFMT_CENTER) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

Qt::Alignment EditAlignment(uint32_t style) {
    if (style & ES_CENTER) return Qt::AlignHCenter;
    if (style & ES_RIGHT) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// What each kind of widget shows of its control's data.

void SyncPushButton(QPushButton& button, const Control& control) {
    const QString text = ToQString(control.text);
    if (button.text() != text) button.setText(text);
}

void SyncCheckBox(QCheckBox& box, const Control& control) {
    const QString text = ToQString(control.text);
    if (box.text() != text) box.setText(text);
    box.setChecked(control.checked);
}

void SyncGroupBox(QGroupBox& group, const Control& control) {
    group.setTitle(WithoutMnemonic(ToQString(control.text)));
}

void SyncLineEdit(QLineEdit& line, const Control& control) {
    const QString text = ToQString(control.text);
    if (line.text() != text) line.setText(text);
}

void SyncTextEdit(QTextEdit& lines, const Control& control) {
    QString shown = ToQString(control.text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines.toPlainText() != shown) {
        lines.setPlainText(shown);
        // Every paragraph takes the field's alignment, as an edit control's lines do.
        QTextCursor all(lines.document());
        all.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(EditAlignment(control.style));
        all.mergeBlockFormat(format);
    }
}

void SyncProgressBar(QProgressBar& progress, const Control& control) {
    const ProgressState& p = control.progress;
    progress.setRange(p.low, std::max(p.low, p.high));
    const int value = std::clamp(p.position, p.low, std::max(p.low, p.high));
    // The bar repaints at once by itself, and only when a step moves it by a
    // pixel: a repaint for every row of a large picture took longer than
    // decoding it.
    progress.setValue(value);
}

void SyncListView(QTreeWidget& list, const Control& control) {
    const int columns = std::max<int>(1, int(control.columns.size()));
    list.setColumnCount(columns);
    QStringList headers;
    for (const ListColumn& c : control.columns) headers << ToQString(c.text);
    list.setHeaderLabels(headers);
    list.setHeaderHidden(control.columns.empty());
    for (size_t c = 0; c < control.columns.size(); ++c)
        list.headerItem()->setTextAlignment(int(c), ColumnAlignment(control.columns[c].format));
    list.clear();
    for (const ListRow& row : control.rows) {
        auto* item = new QTreeWidgetItem(&list);
        for (size_t c = 0; c < row.texts.size() && c < size_t(columns); ++c) {
            item->setText(int(c), ToQString(row.texts[c]));
            if (c < control.columns.size()) item->setTextAlignment(int(c), ColumnAlignment(control.columns[c].format));
        }
        const auto& images = control.smallImages.images;
        if (row.image >= 0 && size_t(row.image) < images.size())
            item->setIcon(
                0, QIcon(QPixmap::fromImage(ToImage(images[size_t(row.image)], control.smallImages.transparent))));
    }
    // A width the program measured for a text is the text's room: the
    // view's own margins on both sides of a cell come on top. Our font is
    // not the one the widths were chosen for, so a column also takes what
    // its header and its cells need; the last one is stretched over the rest.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const QAbstractItemView& view = list;  // where the cells' widths are public
    for (size_t c = 0; c + 1 < control.columns.size(); ++c) {
        const int asked = std::max(0, control.columns[c].width) + margins;
        list.setColumnWidth(int(c),
                            std::max({asked, list.header()->sectionSizeHint(int(c)), view.sizeHintForColumn(int(c))}));
    }
}

void SyncStaticText(QLabel& label, const Control& control) {
    const QString text = WithoutMnemonic(ToQString(control.text));
    if (label.text() == text) return;
    label.setText(text);
    // Shown at once, like the progress bar beside it.
    if (label.isVisible()) label.repaint();
}

}  // namespace

DialogWidget::DialogWidget(InputSink& input, Window& window, QWidget* owner, const QFont& font, const Module* program)
    : QDialog(owner), input_(input), window_(&window) {
    setWindowFlags(DialogFrameFlags(window.style));
    setWindowTitle(ToQString(window.title));
    setSizeGripEnabled(false);
    const DialogState& state = *window.dialog();
    if (state.modal) setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    setFont(font);
    QLabel* label = nullptr;  // the text just before, which names a field for a screen reader
    for (const Control& control : state.controls) {
        ShownControl shown = MakeControl(control, program);
        QWidget* widget = shown.widget;
        if (label && (control.kind == ControlClass::Edit || control.kind == ControlClass::ListView ||
                      control.kind == ControlClass::Progress))
            label->setBuddy(widget);
        label = control.kind == ControlClass::Static ? qobject_cast<QLabel*>(widget) : nullptr;
        widget->setProperty("tanzuriControlId", control.id);
        widget->setEnabled(!(control.style & WS_DISABLED));
        if (!(control.style & WS_TABSTOP) && control.kind != ControlClass::Button) widget->setFocusPolicy(Qt::NoFocus);
        controls_.push_back(std::move(shown));
    }
    SyncControls();
    ApplyGeometry();
}

DialogWidget::ShownControl DialogWidget::MakeControl(const Control& control, const Module* program) {
    const int32_t id = control.id;
    switch (control.kind) {
        case ControlClass::Button: {
            const uint32_t type = control.style & BS_TYPEMASK;
            if (type == BS_GROUPBOX) {
                auto* group = new QGroupBox(WithoutMnemonic(ToQString(control.text)), this);
                return {group, [group](const Control& c) { SyncGroupBox(*group, c); }};
            }
            if (control.IsCheckBox()) {
                auto* box = new QCheckBox(this);
                // Toggled, not clicked: a screen reader's toggle action clicks nothing.
                connect(box, &QCheckBox::toggled, this, [this, id] {
                    if (syncing_) return;
                    if (window_) input_.DialogButton(*window_, id);
                    SyncControls();
                });
                return {box, [box](const Control& c) { SyncCheckBox(*box, c); }};
            }
            auto* button = new QPushButton(this);
            button->setAutoDefault(false);
            button->setDefault(control.IsDefaultButton());
            connect(button, &QPushButton::clicked, this, [this, id] {
                if (window_) input_.DialogButton(*window_, id);
            });
            return {button, [button](const Control& c) { SyncPushButton(*button, c); }};
        }
        case ControlClass::Edit: {
            if (control.style & ES_MULTILINE) {
                auto* edit = new QTextEdit(this);
                edit->setAcceptRichText(false);
                edit->setReadOnly(control.style & ES_READONLY);
                edit->setFrameShape(control.style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
                edit->setVerticalScrollBarPolicy(control.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
                connect(edit, &QTextEdit::textChanged, this, [this, id, edit] { Typed(id, edit->toPlainText()); });
                return {edit, [edit](const Control& c) { SyncTextEdit(*edit, c); }};
            }
            auto* edit = new QLineEdit(this);
            edit->setAlignment(EditAlignment(control.style));
            edit->setReadOnly(control.style & ES_READONLY);
            edit->setFrame(control.style & WS_BORDER);
            connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) { Typed(id, text); });
            return {edit, [edit](const Control& c) { SyncLineEdit(*edit, c); }};
        }
        case ControlClass::Progress: {
            auto* bar = new QProgressBar(this);
            bar->setTextVisible(false);
            return {bar, [bar](const Control& c) { SyncProgressBar(*bar, c); }};
        }
        case ControlClass::ListView: {
            QTreeWidget* list = MakeListView(control.style, this);
            return {list, [list](const Control& c) { SyncListView(*list, c); }, list};
        }
        case ControlClass::Icon: {
            auto* label = new QLabel(this);
            const QIcon icon = IconFromResource(control.iconBytes, program);
            // Windows shows an icon control at the icon's own size, 32 x 32.
            if (!icon.isNull()) label->setPixmap(icon.pixmap(QSize(32, 32)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return {label, [](const Control&) {}};
        }
        case ControlClass::Picture: {
            auto* label = new QLabel(this);
            if (control.picture) label->setPixmap(QPixmap::fromImage(ToImage(*control.picture)));
            label->setAlignment(control.style & SS_CENTERIMAGE ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
            return {label, [](const Control&) {}};
        }
        case ControlClass::Static: break;
    }
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const uint32_t type = control.style & SS_TYPEMASK;
    label->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    if (control.style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return {label, [label](const Control& c) { SyncStaticText(*label, c); }};
}

void DialogWidget::Typed(int32_t id, const QString& text) {
    if (syncing_ || !window_ || !input_.HasUi()) return;
    input_.Typed(*window_, id, ToUtf8(text));
    SyncControls();  // the field keeps what the Ui kept (digits only, one line)
}

void DialogWidget::Apply(WindowChange change) {
    if (!window_) return;
    switch (change) {
        case WindowChange::Shown: ApplyShowState(); break;
        case WindowChange::Geometry: ApplyGeometry(); break;
        case WindowChange::Title:
            setWindowTitle(ToQString(window_->title));
            ApplyGeometry();  // the room the caption needs
            break;
        case WindowChange::Controls: SyncControls(); break;
        default: break;
    }
}

std::vector<QWidget*> DialogWidget::controls() const {
    std::vector<QWidget*> widgets;
    for (const ShownControl& shown : controls_) widgets.push_back(shown.widget);
    return widgets;
}

std::optional<int32_t> DialogWidget::ListClientWidth(const Control& control) const {
    if (!window_ || !window_->dialog()) return std::nullopt;
    const std::vector<Control>& controls = window_->dialog()->controls;
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
        const QTreeWidget* list = controls_[i].list;
        if (&controls[i] != &control || !list) continue;
        const int32_t scroll = list->verticalScrollBar()->isVisible() ? list->verticalScrollBar()->width() : 0;
        return std::max(0, control.rect.right - control.rect.left - 2 * list->frameWidth() - scroll);
    }
    return std::nullopt;
}

void DialogWidget::SyncControls() {
    if (!window_ || !window_->dialog()) return;
    const std::vector<Control>& controls = window_->dialog()->controls;
    syncing_ = true;
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) controls_[i].sync(controls[i]);
    syncing_ = false;
}

int DialogWidget::CaptionRoom() const {
    if ((window_->style & WS_CAPTION) != WS_CAPTION || windowTitle().isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);  // as most window managers write captions
    // Beside it the window manager's icon and three buttons, which it may
    // show whatever the styles ask for, and the gaps between them: five
    // squares of the caption bar.
    const int squares = 5 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(font).horizontalAdvance(windowTitle()) + squares;
}

void DialogWidget::ApplyGeometry() {
    if (!window_ || !window_->dialog()) return;
    const Rect client = window_->ScreenClientRect();
    QRect shown(client.left, client.top, client.right - client.left, client.bottom - client.top);
    // Our fonts are not the ones the template was drawn for: a box too
    // narrow for its caption grows on both sides, its controls centred.
    const int grown = std::max(0, CaptionRoom() - shown.width());
    shown.adjust(-grown / 2, 0, grown - grown / 2, 0);
    const std::vector<Control>& controls = window_->dialog()->controls;
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
        const Rect& r = controls[i].rect;
        controls_[i].widget->setGeometry(r.left + grown / 2, r.top, r.right - r.left, r.bottom - r.top);
    }
    // Without a sizing frame the size is the template's: nothing to drag, nothing to maximise.
    if (!(window_->style & WS_THICKFRAME)) setFixedSize(shown.size());
    setGeometry(shown);
}

void DialogWidget::ApplyShowState() {
    if (!window_ || !window_->dialog()) return;
    if (!window_->IsVisible()) {
        hide();
        return;
    }
    ApplyGeometry();
    show();
    raise();
    activateWindow();
    if (!window_->dialog()->modal) ShowNow();
    if (focused_) return;
    focused_ = true;
    // The first tab stop takes the focus, as the Ui told the procedure.
    const std::vector<Control>& controls = window_->dialog()->controls;
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i)
        if ((controls[i].style & WS_TABSTOP) && controls_[i].widget->isEnabled()) {
            controls_[i].widget->setFocus();
            break;
        }
}

void DialogWidget::ShowNow() {
    // Only what puts the box on the screen: no input, no sockets.
    constexpr QEventLoop::ProcessEventsFlags kScreenOnly =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    constexpr int kPatienceMs = 500;  // a window manager that never shows it does not hold the program
    QElapsedTimer waited;
    waited.start();
    while (isVisible() && windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kPatienceMs) {
        QCoreApplication::processEvents(kScreenOnly, 5);
        if (!windowHandle()->isExposed()) QThread::msleep(1);
    }
    if (isVisible()) repaint();
}

void DialogWidget::reject() {
    if (window_) input_.Closed(*window_);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (window_ && input_.HasUi()) {
            const auto press = TranslateKeyEvent(key, event->modifiers(), event->text(), event->nativeScanCode());
            input_.Key(*window_, WM_KEYDOWN, press ? press->virtualKey : 0, press ? press->character : 0,
                       press ? press->modifiers : KeyModifiers{});
        }
        return;
    }
    QWidget::keyPressEvent(event);  // not QDialog's: its Escape and Enter rules are not ours
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!window_ || !window_->dialog()) return;
    if (window_->style & WS_SYSMENU) {
        reject();
        return;
    }
    // A window manager may offer a close box the styles did not ask for;
    // it then works as the box's default button, the one way out it has.
    const std::vector<Control>& controls = window_->dialog()->controls;
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i)
        if (controls[i].IsDefaultButton() && controls_[i].widget->isEnabled()) {
            input_.DialogButton(*window_, controls[i].id);
            return;
        }
}
