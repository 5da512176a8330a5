// The toolbar and the status bar, laid over their parent's client area at
// the rectangles the Ui gives them.
#pragma once

#include <QAccessible>
#include <QStatusBar>
#include <QToolBar>

#include <cstdint>
#include <vector>

#include "platform/ui/qt/window_widget.h"
#include "platform/ui/window.h"

class InputSink;
class QAction;

// Watches for a screen reader coming, to name the buttons for it.
class ToolbarWidget final : public QToolBar, public WindowWidget, public QAccessible::ActivationObserver {
public:
    ToolbarWidget(InputSink& input, Window& window, QWidget* parent);
    ~ToolbarWidget() override;
    void accessibilityActiveChanged(bool active) override;
    void Apply(WindowChange change) override;
    void Detach() override { window_ = nullptr; }
    void SyncStates();
    // The button of a command, for tests; null if none.
    QWidget* ButtonFor(uint16_t command) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Button {
        QAction* action = nullptr;
        uint16_t command = 0;
        bool check = false;
    };
    InputSink& input_;
    Window* window_;
    std::vector<Button> buttons_;
};

class StatusBarWidget final : public QStatusBar, public WindowWidget {
public:
    StatusBarWidget(Window& window, QWidget* parent, const QFont& font);
    void Apply(WindowChange change) override;
    void Detach() override { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int32_t kInsetLeft = 3, kInsetRight = 2;
    // Each part's box, its border included; an empty one for a part with no room.
    std::vector<QRect> PartBoxes() const;

    Window* window_;
    std::vector<StatusPart> shown_;  // the parts as last put on screen
};

// Places a bar at its rectangle inside the parent's client area.
void PlaceBar(QWidget& bar, const Window& window);
