// The toolbar and the status bar, laid over their parent's client area at
// the rectangles the Ui gives them.
#pragma once

#include <QStatusBar>
#include <QToolBar>

#include <cstdint>
#include <vector>

#include "platform/ui/window.h"

class QtBackend;
class QAction;

class ToolbarWidget final : public QToolBar {
public:
    ToolbarWidget(QtBackend& backend, Window& window, QWidget* parent);
    void Detach() { window_ = nullptr; }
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
    QtBackend& backend_;
    Window* window_;
    std::vector<Button> buttons_;
};

class StatusBarWidget final : public QStatusBar {
public:
    StatusBarWidget(QtBackend& backend, Window& window, QWidget* parent);
    void Detach() { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Window* window_;
};

// Places a bar at its rectangle inside the parent's client area.
void PlaceBar(QWidget& bar, const Window& window);
