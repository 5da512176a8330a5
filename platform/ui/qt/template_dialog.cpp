#include "platform/ui/qt/template_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QThread>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

#include "platform/dib/dib.h"
#include "platform/templates/styles.h"
#include "platform/ui/qt/conversions.h"

namespace {

// The sans font installed with the program stands in for the dialog fonts
// Windows had; other faces go to the font system as named.
QFont TemplateFont(const std::string& face, int32_t points) {
    const bool oldSans = face.empty() || face == "Helv" || face == "MS Sans Serif" || face == "MS Shell Dlg" ||
                         face == "MS Shell Dlg 2" || face == "System";
    QFont font(oldSans ? QStringLiteral("DejaVu Sans") : ToQString(face));
    font.setPointSize(std::clamp(points, 1, 72));
    return font;
}

DialogBaseUnits BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    return BaseUnitsFromFont(
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
        metrics.height());
}

// A resource named by a number is found by it.
ResourceKey KeyFromText(const std::string& text) {
    if (!text.empty() && text.size() <= 5 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        if (const int value = std::stoi(text); value >= 1 && value <= 0xFFFF) return ResourceKey(uint16_t(value));
    return ResourceKey(text);
}

Qt::Alignment EditAlignment(uint32_t style) {
    if (style & ES_CENTER) return Qt::AlignHCenter;
    if (style & ES_RIGHT) return Qt::AlignRight;
    return Qt::AlignLeft;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
    if (control.style & ES_MULTILINE) {
        auto* edit = new QTextEdit(parent);
        edit->setAcceptRichText(false);
        edit->setReadOnly(control.style & ES_READONLY);
        edit->setFrameShape(control.style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
        edit->setVerticalScrollBarPolicy(control.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setAlignment(EditAlignment(control.style));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(EditAlignment(control.style));
    edit->setReadOnly(control.style & ES_READONLY);
    edit->setFrame(control.style & WS_BORDER);
    if (control.style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(WithoutMnemonic(ToQString(control.text)), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(((control.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    if (control.style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QWidget* MakeListView(uint32_t style, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    list->header()->setSectionsClickable(false);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(true);  // the last column takes what the others leave
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderHidden(true);
    return list;
}

QWidget* MakeImage(const QPixmap& pixmap, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(parent);
    if (!pixmap.isNull()) label->setPixmap(pixmap);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, const Module& program, QWidget* owner, QPoint ownerOrigin)
    : QDialog(owner), closeBox_(dialog.style & WS_SYSMENU) {
    setWindowFlags(DialogFrameFlags(dialog.style));
    setWindowTitle(ToQString(dialog.caption));
    setSizeGripEnabled(false);
    setFont(TemplateFont(dialog.fontName, dialog.fontPoints));
    const DialogBaseUnits base = BaseUnits(font());
    const Rect client = MapDialogRect({0, 0, dialog.rect.cx, dialog.rect.cy}, base);
    // Our fonts are not the ones the template was drawn for: a box too
    // narrow for its caption grows on both sides, its controls centred.
    const int grown = std::max(0, CaptionRoom() - client.right);
    QLabel* label = nullptr;  // the text just before, which names a field for a screen reader
    QWidget* firstStop = nullptr;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = MakeControl(control, program);
        widget->setGeometry(ToQRect(MapDialogRect(control.rect, base)).translated(grown / 2, 0));
        widget->setEnabled(!(control.style & WS_DISABLED));
        if (!(control.style & WS_TABSTOP) && control.kind != ControlClass::Button) widget->setFocusPolicy(Qt::NoFocus);
        if (!firstStop && (control.style & WS_TABSTOP) && widget->isEnabled()) firstStop = widget;
        const bool named = control.kind == ControlClass::Edit || control.kind == ControlClass::ListView ||
                           control.kind == ControlClass::Progress;
        if (label && named) label->setBuddy(widget);
        label = control.kind == ControlClass::Static ? qobject_cast<QLabel*>(widget) : nullptr;
        controls_.push_back({control.id, widget});
    }
    if (firstStop) firstStop->setFocus();
    const QSize size(client.right + grown, client.bottom);
    // Without a sizing frame the size is the template's: nothing to drag, nothing to maximise.
    if (!(dialog.style & WS_THICKFRAME)) setFixedSize(size);
    resize(size);
    QPoint at =
        ownerOrigin + QPoint(DialogUnitsToPixelsX(dialog.rect.x, base), DialogUnitsToPixelsY(dialog.rect.y, base));
    if (dialog.style & (DS_CENTER | DS_CENTERMOUSE)) {
        const QScreen* shown = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect screen = shown ? shown->geometry() : QRect(0, 0, size.width(), size.height());
        const QPoint centre = dialog.style & DS_CENTERMOUSE ? QCursor::pos() : screen.center();
        at = {std::clamp(centre.x() - size.width() / 2, screen.left(),
                         std::max(screen.left(), screen.right() - size.width())),
              std::clamp(centre.y() - size.height() / 2, screen.top(),
                         std::max(screen.top(), screen.bottom() - size.height()))};
    }
    move(at);
}

QWidget* TemplateDialog::MakeControl(const ControlTemplate& control, const Module& program) {
    const int32_t id = control.id;
    switch (control.kind) {
        case ControlClass::Button: {
            const uint32_t type = control.style & BS_TYPEMASK;
            if (type == BS_GROUPBOX) return new QGroupBox(WithoutMnemonic(ToQString(control.text)), this);
            if (type == BS_AUTOCHECKBOX) {
                auto* box = new QCheckBox(ToQString(control.text), this);
                connect(box, &QCheckBox::clicked, this, [this, id] { Send(id); });
                return box;
            }
            auto* button = new QPushButton(ToQString(control.text), this);
            button->setAutoDefault(false);
            if (type == BS_DEFPUSHBUTTON && !defaultButton_) {
                button->setDefault(true);
                defaultButton_ = button;
                defaultId_ = id;
            }
            connect(button, &QPushButton::clicked, this, [this, id] { Send(id); });
            return button;
        }
        case ControlClass::Edit: return MakeEdit(control, this);
        case ControlClass::Progress: {
            auto* bar = new QProgressBar(this);
            bar->setTextVisible(false);
            bar->setRange(0, 100);
            bar->setValue(0);
            return bar;
        }
        case ControlClass::ListView: return MakeListView(control.style, this);
        case ControlClass::Icon: {
            const auto bytes = program.FindResource(ResourceKey(RT_GROUP_ICON), KeyFromText(control.text));
            const QIcon icon = bytes ? IconFromIco(*bytes) : QIcon();
            // Windows shows an icon control at the icon's own size, 32 x 32.
            return MakeImage(icon.isNull() ? QPixmap() : icon.pixmap(QSize(32, 32)), Qt::AlignLeft | Qt::AlignTop,
                             this);
        }
        case ControlClass::Picture: {
            const auto bytes = program.FindResource(ResourceKey(RT_BITMAP), KeyFromText(control.text));
            const std::optional<Picture> picture = bytes ? DecodeDib(*bytes) : std::nullopt;
            return MakeImage(picture ? QPixmap::fromImage(ToImage(*picture)) : QPixmap(),
                             control.style & SS_CENTERIMAGE ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop, this);
        }
        case ControlClass::Static: break;
    }
    return MakeStatic(control, this);
}

int TemplateDialog::CaptionRoom() const {
    if (windowTitle().isEmpty() || (windowFlags() & Qt::FramelessWindowHint)) return 0;
    QFont caption = QApplication::font();
    caption.setBold(true);  // as most window managers write captions
    // Beside it the window manager's icon and three buttons, which it may
    // show whatever the styles ask for, and the gaps between them: five
    // squares of the caption bar.
    const int squares = 5 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(caption).horizontalAdvance(windowTitle()) + squares;
}

void TemplateDialog::Send(int32_t id) {
    if (command_) command_(id);
}

void TemplateDialog::End(int32_t result) {
    ended_ = result;
    done(result);
}

// Escape, and Qt's other ways to reject: the program's IDCANCEL.
void TemplateDialog::reject() { Send(IDCANCEL); }

void TemplateDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    // A window manager may offer a close box the styles did not ask for; it
    // then works as the default button, the one way out such a box has.
    if (closeBox_)
        Send(IDCANCEL);
    else if (defaultButton_ && defaultButton_->isEnabled())
        Send(defaultId_);
}

void TemplateDialog::ShowNow() {
    show();
    raise();
    // Only what puts the box on the screen: no input, no sockets.
    constexpr QEventLoop::ProcessEventsFlags kScreenOnly =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    constexpr int kPatienceMs = 500;  // a window manager that never shows it does not hold the program
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kPatienceMs) {
        QCoreApplication::processEvents(kScreenOnly, 5);
        if (!windowHandle()->isExposed()) QThread::msleep(1);
    }
    repaint();
}
