#include "platform/ui/qt/main_toolbar.h"

#include <QAction>
#include <QHelpEvent>
#include <QPixmap>
#include <QToolTip>

#include "platform/templates/styles.h"
#include "platform/ui/qt/conversions.h"

namespace {

constexpr qreal DENSE_RATIO = 1.5;

// A button of the model on the bar: a separator (null), or an action with
// its check style and states; its picture comes after.
QAction* AddButton(QToolBar& bar, const ToolbarButton& button) {
    if (button.style & TBSTYLE_SEP) {
        bar.addSeparator();
        return nullptr;
    }
    QAction* action = bar.addAction(QString());
    action->setCheckable(button.style & TBSTYLE_CHECK);
    action->setChecked(button.state & TBSTATE_CHECKED);
    action->setEnabled(button.state & TBSTATE_ENABLED);
    return action;
}

}  // namespace

MainToolbar::MainToolbar(const Toolbar& model, DesktopEvents& events, QWidget* parent)
    : QToolBar(parent), events_(events), model_(model) {
    setMovable(false);
    setFloatable(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setIconSize(QSize(model.imageWidth, model.imageHeight));
    for (const ToolbarButton& b : model.buttons) {
        QAction* action = AddButton(*this, b);
        if (!action) continue;
        pictures_.emplace_back(b.image, action);
        const uint16_t command = b.command;
        // Qt has flipped a check button's look by now.
        connect(action, &QAction::triggered, this, [this, command] { events_.OnCommand(command); });
        buttons_.emplace_back(command, action);
        if (QWidget* button = widgetForAction(action)) button->installEventFilter(this);
    }
    dense_ = devicePixelRatioF() >= DENSE_RATIO;
    ShowPictures();
    QAccessible::installActivationObserver(this);
}

void MainToolbar::ShowPictures() {
    for (const auto& [index, action] : pictures_) {
        std::optional<Picture> image = dense_ ? DenseToolbarImage(model_, index) : std::nullopt;
        const bool twice = image.has_value();
        if (!image) image = ToolbarImage(model_, index);
        if (!image) {
            action->setIcon(QIcon());
            continue;
        }
        // The strip's button face is clear, so the bar's own face shows
        // there, as a Windows toolbar maps that colour to the system's.
        QPixmap pixmap = QPixmap::fromImage(ToImage(*image, kButtonFaceColor));
        pixmap.setDevicePixelRatio(twice ? 2 : 1);
        action->setIcon(QIcon(pixmap));
    }
}

// A move to a screen of another density cuts the pictures again.
bool MainToolbar::event(QEvent* event) {
    const bool handled = QToolBar::event(event);
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
        const bool dense = devicePixelRatioF() >= DENSE_RATIO;
        if (dense != dense_) {
            dense_ = dense;
            ShowPictures();
        }
    }
    return handled;
}

MainToolbar::~MainToolbar() { QAccessible::removeActivationObserver(this); }

QAction* MainToolbar::ButtonAction(uint16_t command) const {
    for (const auto& [id, action] : buttons_)
        if (id == command) return action;
    return nullptr;
}

void MainToolbar::EnableButton(uint16_t command, bool enabled) {
    if (QAction* action = ButtonAction(command)) action->setEnabled(enabled);
    if (QAccessible::isActive()) NameButtons();  // a tooltip may say what the state is
}

void MainToolbar::PressButton(uint16_t command, bool pressed) {
    if (QAction* action = ButtonAction(command); action && action->isCheckable()) action->setChecked(pressed);
    if (QAccessible::isActive()) NameButtons();
}

void MainToolbar::accessibilityActiveChanged(bool active) {
    if (active) NameButtons();
}

// A button shows a picture only: a screen reader speaks its tooltip, asked
// for only while a reader listens.
void MainToolbar::NameButtons() {
    for (const auto& [command, action] : buttons_)
        if (QWidget* button = widgetForAction(action))
            button->setAccessibleName(ToQString(events_.ToolTipFor(command)));
}

bool MainToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QToolBar::eventFilter(watched, event);
    for (const auto& [command, action] : buttons_) {
        QWidget* button = widgetForAction(action);
        if (button != watched) continue;
        const std::string text = events_.ToolTipFor(command);
        if (text.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(text), button);
    }
    return true;
}
