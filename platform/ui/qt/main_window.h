// The program's main window: the menu bar with one action per command, the
// accelerators as shortcuts of those actions, the toolbar, the status bar
// and the board. The player's moves, sizes, state changes and the close box
// go to the program.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui/desktop.h"

class BoardWidget;
class MainStatusBar;
class MainToolbar;

class MainWindow final : public QMainWindow {
public:
    MainWindow(const MainWindowDescription& description, DesktopEvents& events);

    BoardWidget& board() const { return *board_; }
    MainToolbar& toolbar() const { return *toolbar_; }
    MainStatusBar& status() const { return *status_; }
    // The command's action in the menu and the shortcuts; null for an id neither has.
    QAction* CommandAction(uint16_t command) const;
    void EnableCommand(uint16_t command, bool enabled);
    void CheckMenuItem(uint16_t command, bool checked);

    Placement CurrentPlacement() const;
    void Place(const Placement& placement);
    void SetFullScreen(bool on);
    // Where a dialog's position is counted from: the top-left corner below the menu bar.
    QPoint ClientOrigin() const;

protected:
    // F10 and a lone Alt, pressed anywhere in this window, open the menu bar.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // into: the menu bar or a menu, which add items alike but share no class that does.
    template <class Into>
    void AddItems(Into* into, const std::vector<MenuItem>& items);
    QAction* ActionFor(uint16_t command);
    void AddShortcuts(const AcceleratorTable& table);
    // frameMargins: the frame the window will have around it.
    void Place(const Placement& placement, QMargins frameMargins);
    QMargins FrameMargins() const;
    void FitMinimumToFrame();
    void Moved();
    void OpenMenuBar();

    DesktopEvents& events_;
    QSize minimumFrame_;  // the smallest the player may size the frame to
    std::map<uint16_t, QAction*> actions_;
    BoardWidget* board_;
    MainToolbar* toolbar_;
    MainStatusBar* status_;
    bool altAlone_ = false;  // Alt is down and nothing else came since
    // What leaving full screen comes back to, and what the placement is meanwhile.
    std::optional<Placement> beforeFullScreen_;
    QMargins frameBeforeFullScreen_;
    // Leaving full screen on Wayland for a maximised window: the placement it
    // goes back to, and reports, until the compositor has restored the window
    // from the screen's size and it is maximised again.
    std::optional<Placement> returning_;
    // The frame last placed while the window manager may not have framed the
    // window as it will (before it shows, on leaving full screen), and the
    // frame it had then: the window takes the size again once that changes.
    std::optional<QRect> placed_;
    QMargins placedFrame_;
};
