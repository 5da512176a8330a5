#include "platform/ui/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <set>
#include <utility>

#include "platform/ui/on_screen.h"
#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/conversions.h"
#include "platform/ui/qt/keys.h"
#include "platform/ui/qt/main_status_bar.h"
#include "platform/ui/qt/main_toolbar.h"

namespace {

Qt::WindowStates StateFor(ShowState state) {
    switch (state) {
        case ShowState::Minimised: return Qt::WindowMinimized;
        case ShowState::Maximised: return Qt::WindowMaximized;
        case ShowState::Normal: break;
    }
    return Qt::WindowNoState;
}

// A placement always lands on one of the screens there are now.
QRect OnScreen(const Rect& frame, Size minimum) {
    std::vector<Rect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.push_back(ToRect(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas.push_back(ToRect(screen->availableGeometry()));
    return ToQRect(BringOntoScreen(frame, areas, minimum));
}

}  // namespace

MainWindow::MainWindow(const MainWindowDescription& description, DesktopEvents& events)
    : events_(events),
      minimumFrame_(description.minimumSize.cx, description.minimumSize.cy),
      board_(new BoardWidget(events, this)),
      toolbar_(new MainToolbar(description.toolbar, events, this)),
      status_(new MainStatusBar(description.statusParts, this)) {
    setWindowTitle(ToQString(description.title));
    if (const QIcon icon = IconFromIco(description.iconGroup); !icon.isNull()) setWindowIcon(icon);
    menuBar()->setNativeMenuBar(false);
    AddItems(menuBar(), description.menu.items);
    AddShortcuts(description.accelerators);
    addToolBar(toolbar_);
    toolbar_->setVisible(description.toolbarShown);
    setStatusBar(status_);
    status_->setVisible(description.statusBarShown);
    setCentralWidget(board_);
    FitMinimumToFrame();
    Place(description.placement);
    // Key events go to the widget with the focus: they are watched on their way.
    qApp->installEventFilter(this);
}

QAction* MainWindow::ActionFor(uint16_t command) {
    QAction*& action = actions_[command];
    if (!action) {
        action = new QAction(this);
        connect(action, &QAction::triggered, this, [this, action, command] {
            // Qt flipped the check mark; the program decides it.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            events_.OnCommand(command);
        });
    }
    return action;
}

// As in any desktop program: F10, or Alt pressed and let go with nothing
// between, opens the first menu.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    // Alt+Tab to another window: the release may come once the window is back.
    if (type == QEvent::MouseButtonPress || type == QEvent::Wheel ||
        (type == QEvent::WindowDeactivate && watched == this))
        altAlone_ = false;
    const bool press = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;  // a shortcut's key comes so
    if ((!press && type != QEvent::KeyRelease) || !widget || widget->window() != this ||
        QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (press) {
        if (key->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
            if (type == QEvent::KeyPress) OpenMenuBar();
            return true;
        }
        if (!key->isAutoRepeat()) altAlone_ = key->key() == Qt::Key_Alt && !(modifiers & ~Qt::AltModifier);
        return false;
    }
    if (key->key() != Qt::Key_Alt || key->isAutoRepeat() || !std::exchange(altAlone_, false)) return false;
    OpenMenuBar();
    return true;
}

void MainWindow::OpenMenuBar() {
    for (QAction* menu : menuBar()->actions())
        if (menu->isVisible() && menu->isEnabled() && menu->menu()) {
            menuBar()->setActiveAction(menu);
            return;
        }
}

QAction* MainWindow::CommandAction(uint16_t command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// The text after a tab is the key text as written; Qt shows it right-aligned
// instead of naming a shortcut of its own.
template <class Into>
void MainWindow::AddItems(Into* into, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            into->addSeparator();
        } else if (item.popup) {
            AddItems(into->addMenu(ToQString(item.text)), item.submenu);
        } else {
            QAction* action = ActionFor(item.id);
            action->setText(ToQString(item.text));
            action->setEnabled(!item.grayed);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            into->addAction(action);
        }
    }
}

// A key of a greyed command still belongs to the shortcut, which then does
// nothing; the first entry of a key is the one it means.
void MainWindow::AddShortcuts(const AcceleratorTable& table) {
    std::set<QKeySequence> taken;
    for (const Accelerator& entry : table.entries) {
        const QKeySequence keys = KeySequenceFor(entry);
        if (keys.isEmpty() || !taken.insert(keys).second) continue;
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, ActionFor(entry.command), &QAction::trigger);
    }
}

void MainWindow::EnableCommand(uint16_t command, bool enabled) {
    if (QAction* action = CommandAction(command)) action->setEnabled(enabled);
    toolbar_->EnableButton(command, enabled);
}

void MainWindow::CheckMenuItem(uint16_t command, bool checked) {
    QAction* action = CommandAction(command);
    if (!action) return;
    action->setCheckable(checked);
    action->setChecked(checked);
}

// As the platform has them now: the widget learns of a new frame only with its next move.
QMargins MainWindow::FrameMargins() const {
    const QWindow* handle = windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Qt's smallest size is the client area's, the program's the frame's.
void MainWindow::FitMinimumToFrame() { setMinimumSize(minimumFrame_.shrunkBy(FrameMargins())); }

Placement MainWindow::CurrentPlacement() const {
    if (beforeFullScreen_) return *beforeFullScreen_;
    if (returning_) return *returning_;
    Placement placement;
    placement.state = isMinimized() ? ShowState::Minimised : isMaximized() ? ShowState::Maximised : ShowState::Normal;
    if (placed_ && placement.state != ShowState::Normal) {
        placement.normal = ToRect(*placed_);  // shown maximised before the frame was known
        return placement;
    }
    const QRect restored = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.normal = ToRect(restored.marginsAdded(FrameMargins()));
    return placement;
}

void MainWindow::Place(const Placement& placement) {
    if (beforeFullScreen_) {  // what leaving full screen comes back to
        beforeFullScreen_ = placement;
        return;
    }
    if (returning_) {
        // On its way back to this very window: it gets there by itself.
        if (placement.state == ShowState::Maximised &&
            ToQRect(placement.normal).size() == ToQRect(returning_->normal).size()) {
            returning_ = placement;
            return;
        }
        returning_.reset();
    }
    Place(placement, FrameMargins());
}

void MainWindow::Place(const Placement& placement, QMargins frameMargins) {
    const Qt::WindowStates state = StateFor(placement.state);
    // A shown window that is maximised or minimised has the size the window
    // manager gives it and comes back to its own restored rectangle: a
    // Wayland compositor takes no other size until it has restored it.
    if (isVisible() && (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        setWindowState(state);
        return;
    }
    if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
    const QRect frame = OnScreen(placement.normal, {minimumFrame_.width(), minimumFrame_.height()});
    placed_ = frame;
    placedFrame_ = frameMargins;
    if (isVisible()) {
        // Framed already: the client area exactly where the frame leaves it.
        setGeometry(QRect(frame.topLeft() + QPoint(frameMargins.left(), frameMargins.top()),
                          frame.size().shrunkBy(frameMargins)));
    } else {
        move(frame.topLeft());  // the frame's corner, wherever the window manager puts the frame
        resize(frame.size().shrunkBy(frameMargins));
    }
    setWindowState(state);
}

void MainWindow::SetFullScreen(bool on) {
    if (on == beforeFullScreen_.has_value()) return;
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (on) {
        beforeFullScreen_ = CurrentPlacement();
        frameBeforeFullScreen_ = FrameMargins();
        setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
        // With no window manager (nothing framed the window) nobody else gives
        // it the screen; one that did takes no other size for a window it shows
        // full screen, and neither does a Wayland compositor. Asked of the
        // platform window, the size leaves the state alone.
        if (!wayland && screen() && (!isVisible() || frameBeforeFullScreen_.isNull())) {
            if (QWindow* handle = windowHandle(); handle && isVisible())
                handle->setGeometry(screen()->geometry());
            else
                setGeometry(screen()->geometry());
        }
        return;
    }
    const Placement back = *std::exchange(beforeFullScreen_, std::nullopt);
    if (!isVisible() || (!wayland && back.state == ShowState::Normal)) {
        Place(back, frameBeforeFullScreen_);  // the frame comes back as it was
    } else if (!wayland) {
        setWindowState(Qt::WindowMaximized);  // Qt keeps the restored rectangle from before
    } else {
        // The compositor gives the restored size; a maximised window is
        // maximised once it has, as weston will not go there straight.
        if (back.state == ShowState::Maximised) returning_ = back;
        setWindowState(Qt::WindowNoState);
    }
}

QPoint MainWindow::ClientOrigin() const { return mapToGlobal(QPoint(0, menuBar()->height())); }

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the program decides whether the window goes
    events_.OnCloseRequested();
}

void MainWindow::Moved() {
    FitMinimumToFrame();
    if (returning_ && windowState() != Qt::WindowNoState) {
        returning_.reset();  // maximised, or full screen again, by other means
    } else if (returning_ && screen() && geometry().size() != screen()->geometry().size()) {
        returning_.reset();  // the compositor has restored it: now it takes being maximised
        setWindowState(Qt::WindowMaximized);
    }
    if (placed_ && windowState() == Qt::WindowNoState) {
        const QMargins frame = FrameMargins();
        if (frame != placedFrame_ && !frame.isNull())
            resize(std::exchange(placed_, std::nullopt)->size().shrunkBy(frame));
        else if (geometry().marginsAdded(frame) != *placed_)
            placed_.reset();  // moved or sized since: the player's place rules
    }
    if (isVisible()) events_.OnPlacementChanged(CurrentPlacement());
}

void MainWindow::moveEvent(QMoveEvent*) { Moved(); }

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Moved();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Moved();
}
