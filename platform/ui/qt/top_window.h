// A top-level window on screen: a Qt window holding the menu bar and the
// client area, which shows the window's surface pixel for pixel. The window
// manager's moves, sizes, state changes and the close box go back to the Ui.
#pragma once

#include <QMenuBar>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/ui/qt/board_accessible.h"
#include "platform/ui/qt/window_widget.h"
#include "platform/ui/window.h"

class InputSink;
class Module;
class QAction;

// A pop-up without a caption is the full-screen window, shown with no title
// bar and no frame.
bool IsCaptionlessPopUp(uint32_t style);

class SurfaceWidget final : public QWidget {
public:
    SurfaceWidget(InputSink& input, Window& window, QWidget* parent);
    void Detach() {
        window_ = nullptr;
        parts_.Set({});
    }
    // Schedules the repaint of a rectangle of surface pixels.
    void ShowDrawn(const Rect& drawn);
    // The window's accessible parts changed.
    void AnnounceParts() {
        if (window_) parts_.Set(window_->accessible);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Tab and Shift+Tab are the window's keys, not Qt's walk between widgets.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void Forward(QMouseEvent* event, uint32_t message);
    qreal PixelSize() const;

    InputSink& input_;
    Window* window_;
    BoardParts parts_{*this};
};

class TopWindowWidget final : public QWidget, public WindowWidget {
public:
    // menuBarHeight: the height the backend gives every menu bar; program: where icons are found.
    TopWindowWidget(InputSink& input, Window& window, int32_t menuBarHeight, const Module* program);
    void Apply(WindowChange change) override;
    void Detach() override;

    SurfaceWidget* surface() const { return surface_; }
    QMenuBar* menuBar() const { return menuBar_; }

    // From the Ui's state onto the screen.
    void ApplyGeometry();
    void ApplyShowState();
    void ApplyStyle();
    void ApplyTitle();
    void SyncMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct MenuAction {
        QAction* action = nullptr;
        uint16_t id = 0;
    };
    void BuildMenu();
    // into: the menu bar or a menu (they add items alike but share no class that does).
    template <class Into>
    void AddItems(Into* into, const std::vector<MenuItem>& items);
    void LayOut();
    void ReportGeometry();
    void ReportGeometryNow();
    int32_t MenuHeight() const;

    InputSink& input_;
    Window* window_;
    int32_t menuBarHeight_;
    QMenuBar* menuBar_ = nullptr;
    SurfaceWidget* surface_ = nullptr;
    std::vector<MenuAction> actions_;
    QString menuShape_;
    uint32_t appliedStyle_ = 0xFFFFFFFF;
    int applying_ = 0;
    bool reporting_ = false;
};
