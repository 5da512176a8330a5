// The main window's toolbar: picture buttons cut from the strip, each
// sending its command while enabled; a check button flips its pressed look
// before. Tooltips are asked of the program each time one shows, and name
// the buttons to a screen reader.
#pragma once

#include <QAccessible>
#include <QToolBar>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/desktop.h"

class MainToolbar final : public QToolBar, public QAccessible::ActivationObserver {
public:
    MainToolbar(const Toolbar& model, DesktopEvents& events, QWidget* parent);
    ~MainToolbar() override;

    void EnableButton(uint16_t command, bool enabled);
    void PressButton(uint16_t command, bool pressed);
    // The button's action; null for a command without one.
    QAction* ButtonAction(uint16_t command) const;

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NameButtons();

    DesktopEvents& events_;
    std::vector<std::pair<uint16_t, QAction*>> buttons_;
};
