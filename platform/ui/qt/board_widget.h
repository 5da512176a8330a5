// The main window's central widget: shows the program's pixels, one on each
// device pixel, and hands the mouse, the keys the shortcuts left and every
// change of its device size to the program.
#pragma once

#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <optional>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"
#include "platform/ui/desktop.h"
#include "platform/ui/qt/board_accessible.h"

class BoardWidget final : public QWidget {
public:
    BoardWidget(DesktopEvents& events, QWidget* parent);

    // The widget's size in device pixels, laid out or not.
    Size DeviceSize() const;
    int32_t Dpi() const;
    // Tells the program when told to and the size or the density changed
    // since the last time it heard.
    void FitSurface(bool tell);
    // A rectangle of device pixels as the screen pixels that hold it.
    QRect Logical(const Rect& area) const;
    BoardParts& accessibleParts() { return parts_; }
    // Drawn centred over the board's pixels, which do not hold it.
    void SetText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab are the board's keys, not Qt's walk between widgets.
    bool focusNextPrevChild(bool) override { return false; }

private:
    std::optional<BoardMouse> MouseOf(const QMouseEvent& event, MouseAction action) const;
    // A screen that changes its size changes the program's frame.
    void WatchScreen();

    DesktopEvents& events_;
    Size fitted_;  // what the program last heard
    int32_t fittedDpi_ = kScreenDpi;
    // The rows the program paints into, a band at a time, and Qt shows from.
    Picture band_;
    QString text_;
    BoardParts parts_{*this};
    QMetaObject::Connection screenWatch_;
};
