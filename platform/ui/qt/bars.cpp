/*
 * Shows the toolbar and status bar models of a Window as Qt widgets. Changes come in through
 * Apply: ApplyToBar deals with visibility and place, and what is left is the bar's own, button
 * states for the toolbar and parts for the status bar. Clicks and tooltip questions go the other
 * way, through the InputSink. Both widgets hold a window pointer that Detach sets to null, so code
 * that can run later tests it first.
 */
#include "platform/ui/qt/bars.h"

#include <qdrawutil.h>
#include <QAction>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

#include "platform/ui/qt/input_sink.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/styled_widgets.h"
#include "platform/ui/styles.h"

// Window rectangles share one coordinate space, while setGeometry counts from the parent's client
// corner. A bar at left 110 in a client area starting at 100 is placed at x = 10; without a parent
// nothing is subtracted.
void PlaceBar(QWidget& bar, const Window& window) {
    const Rect client = window.parent ? window.parent->ScreenClientRect() : Rect{};
    const Rect& r = window.windowRect;
    bar.setGeometry(r.left - client.left, r.top - client.top, r.right - r.left, r.bottom - r.top);
}

namespace {

// What both bars show alike; false for a change that is a bar's own.
bool ApplyToBar(QWidget& bar, const Window& window, WindowChange change) {
    switch (change) {
        case WindowChange::Shown: bar.setVisible(window.IsVisible()); return true;
        case WindowChange::Geometry: PlaceBar(bar, window); return true;
        default: return false;
    }
}

}  // namespace

// ------------------------------------------------------------- toolbar

ToolbarWidget::ToolbarWidget(InputSink& input, Window& window, QWidget* parent)
    : QToolBar(parent), input_(input), window_(&window) {
    setMovable(false);
    setFloatable(false);
    setFocusPolicy(Qt::NoFocus);
    // The window must already have its toolbar model here, as it is dereferenced without a test.
    const Toolbar& model = *window.toolbar();
    setIconSize(QSize(model.imageWidth, model.imageHeight));
    for (const ToolbarButton& b : model.buttons) {
        QAction* action = AddToolbarButton(*this, model, b);
        // An entry that yields no action gets no click handler and no place in buttons_, so
        // SyncStates passes it by.
        if (!action) continue;
        const bool check = b.style & TBSTYLE_CHECK;
        const uint16_t command = b.command;
        action->setData(int(command));
        // Qt has already flipped a checkable action when it reports the click. SyncStates
        // afterwards sets it to what the model says, whether or not the command changed that. The
        // window is tested because Detach may have come before the click.
        connect(action, &QAction::triggered, this, [this, command] {
            if (window_) input_.ToolbarClick(*window_, command);
            SyncStates();
        });
        buttons_.push_back({action, command, check});
        if (QWidget* button = widgetForAction(action)) {
            // The property lets eventFilter get from the button widget back to its command.
            button->setProperty("tanzuriCommand", int(command));
            button->installEventFilter(this);
        }
    }
    SyncStates();
    QAccessible::installActivationObserver(this);
}

// Qt keeps a plain pointer to the observer, so it has to be taken off the list before the object
// goes.
ToolbarWidget::~ToolbarWidget() { QAccessible::removeActivationObserver(this); }

void ToolbarWidget::accessibilityActiveChanged(bool active) {
    // SyncStates leaves out the accessible names while no reader is active, so they are filled in
    // now.
    if (active) SyncStates();
}

void ToolbarWidget::Apply(WindowChange change) {
    if (!window_ || ApplyToBar(*this, *window_, change)) return;
    if (change == WindowChange::Toolbar) SyncStates();
}

// The model decides and the actions follow. A button whose command is no longer found in the model
// keeps its last state.
void ToolbarWidget::SyncStates() {
    if (!window_ || !window_->toolbar()) return;
    for (const Button& b : buttons_) {
        const ToolbarButton* model = FindToolbarButton(*window_->toolbar(), b.command);
        if (!model) continue;
        b.action->setEnabled(model->state & TBSTATE_ENABLED);
        // A pressed button looks the same as a checked one. setChecked does not emit triggered, so
        // this cannot start another ToolbarClick.
        if (b.check) b.action->setChecked(model->state & (TBSTATE_CHECKED | TBSTATE_PRESSED));
        // A button shows a picture only: a screen reader speaks its tooltip,
        // asked for only while a reader listens.
        if (QWidget* button = widgetForAction(b.action); button && input_.HasUi() && QAccessible::isActive())
            button->setAccessibleName(ToQString(input_.ToolTipText(*window_, b.command)));
    }
}

QWidget* ToolbarWidget::ButtonFor(uint16_t command) const {
    for (const Button& b : buttons_)
        if (b.command == command) return widgetForAction(b.action);
    return nullptr;
}

// The text is asked from the parent window each time a tip is about to show.
bool ToolbarWidget::eventFilter(QObject* watched, QEvent* event) {
    // Returning true for a tooltip event ends it here, so Qt does not go on to show a tip of its
    // own. Other events go to the base class.
    if (event->type() != QEvent::ToolTip) return QToolBar::eventFilter(watched, event);
    auto* button = qobject_cast<QWidget*>(watched);
    const QVariant command = watched->property("tanzuriCommand");
    if (!button || !command.isValid() || !window_ || !input_.HasUi()) return true;
    const std::string text = input_.ToolTipText(*window_, uint16_t(command.toInt()));
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(text), button);
    return true;
}

// ---------------------------------------------------------- status bar

StatusBarWidget::StatusBarWidget(Window& window, QWidget* parent, const QFont& font)
    : QStatusBar(parent), window_(&window) {
    setSizeGripEnabled(false);
    setFont(font);
}

// Only the parts whose text or style changed are painted again, so a
// ticking clock repaints its own part and nothing else.
void StatusBarWidget::Apply(WindowChange change) {
    if (!window_ || ApplyToBar(*this, *window_, change)) return;
    if (change != WindowChange::StatusBar || !window_->statusBar()) return;
    const std::vector<StatusPart>& parts = window_->statusBar()->parts;
    // shown_ starts empty, so the first parts to arrive repaint the whole bar. Equal sizes also
    // make it valid to index shown_ and boxes by i below.
    const bool sameEdges = parts.size() == shown_.size() &&
                           std::equal(parts.begin(), parts.end(), shown_.begin(),
                                      [](const auto& a, const auto& b) { return a.rightEdge == b.rightEdge; });
    // A moved edge shifts the boxes after it as well, so single boxes are not enough.
    if (!sameEdges) {
        update();
    } else {
        const std::vector<QRect> boxes = PartBoxes();
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].text != shown_[i].text || parts[i].style != shown_[i].style) update(boxes[i]);
    }
    // Stored only after the comparison above, which needs the former parts.
    shown_ = parts;
    // The parts are painted, not widgets: a screen reader gets their texts.
    QStringList texts;
    for (const StatusPart& part : parts)
        if (!part.text.empty()) texts << ToQString(part.text);
    setAccessibleName(QStringLiteral("Строка состояния"));
    setAccessibleDescription(texts.join(QStringLiteral("; ")));
}

// Gives one box per part, in the same order, so callers can index both alike. The padding adds up
// by 5 px a part: edges 100, 200 and -1 in a bar 300 px wide end at 105, 210 and 300. A negative
// edge means the bar's right end.
std::vector<QRect> StatusBarWidget::PartBoxes() const {
    std::vector<QRect> boxes;
    if (!window_ || !window_->statusBar()) return boxes;
    int32_t left = 0;
    int32_t padding = 0;
    for (const StatusPart& part : window_->statusBar()->parts) {
        padding += kInsetLeft + kInsetRight;
        const int32_t right = part.rightEdge < 0 ? width() : std::min(part.rightEdge + padding, width());
        boxes.push_back(right <= left ? QRect() : QRect(left, 2, right - left, height() - 2));
        // The start never moves back: a part ending at or before it gets a null box, and the next
        // one goes on from the furthest edge so far.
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
    if (!window_ || !window_->statusBar()) return;
    const std::vector<StatusPart>& parts = window_->statusBar()->parts;
    const std::vector<QRect> boxes = PartBoxes();
    for (size_t i = 0; i < parts.size(); ++i) {
        const StatusPart& part = parts[i];
        const QRect& box = boxes[i];
        if (box.isNull()) continue;
        // The panel is sunken unless the part asks to pop out.
        if (!(part.style & SBT_NOBORDERS)) qDrawShadePanel(&painter, box, palette(), !(part.style & SBT_POPOUT), 1);
        // Without the save and restore, this part's clip would still hold when the next part's
        // border is drawn and would cut it away.
        painter.save();
        const QRect inside = box.adjusted(kInsetLeft, 1, -kInsetRight, -1);
        painter.setClipRect(inside);
        painter.setPen(palette().windowText().color());
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(part.text));
        painter.restore();
    }
}
