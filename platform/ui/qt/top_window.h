// A top-level window on screen: a Qt window holding the menu bar and the
// client area, which shows the window's surface pixel for pixel. The window
// manager's moves, sizes, state changes and the close box go back to the Ui.
#pragma once

#include <QMenuBar>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/ui/window.h"

class QtBackend;
class QAction;

class SurfaceWidget final : public QWidget {
public:
    SurfaceWidget(QtBackend& backend, Window& window, QWidget* parent);
    void Detach() { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event, uint32_t message);

    QtBackend& backend_;
    Window* window_;
};

class TopWindowWidget final : public QWidget {
public:
    TopWindowWidget(QtBackend& backend, Window& window);
    void Detach();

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
    void AddItems(QWidget* into, const std::vector<MenuItem>& items);
    void LayOut();
    void ReportGeometry();
    void ReportGeometryNow();
    int32_t MenuHeight() const;

    QtBackend& backend_;
    Window* window_;
    QMenuBar* menuBar_ = nullptr;
    SurfaceWidget* surface_ = nullptr;
    std::vector<MenuAction> actions_;
    QString menuShape_;
    uint32_t appliedStyle_ = 0xFFFFFFFF;
    int applying_ = 0;
    bool reporting_ = false;
};
