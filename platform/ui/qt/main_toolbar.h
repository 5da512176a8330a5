// The main window's toolbar: picture buttons cut from the strip (the dense
// one on a screen of 1.5 device pixels a pixel and more), each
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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NameButtons();
    // Each button's picture from the strip that suits the screen's density.
    void ShowPictures();

    DesktopEvents& events_;
    Toolbar model_;
    std::vector<std::pair<uint16_t, QAction*>> buttons_;
    std::vector<std::pair<int32_t, QAction*>> pictures_;  // the strip's image of each action
    bool dense_ = false;                                  // as the pictures were last cut
};
