// A dialog built from its template: each control a Qt widget at the pixel
// rectangle the Ui converted from dialog units. Clicks, typing, Escape,
// Enter and the close box go to the Ui, which decides; Qt's own dialog
// rules (Escape rejects, Enter accepts) are kept out.
#pragma once

#include <QDialog>

#include <vector>

#include "platform/ui/window.h"

class QtBackend;

class DialogWidget final : public QDialog {
public:
    DialogWidget(QtBackend& backend, Window& window, QWidget* owner);
    void Detach() { window_ = nullptr; }

    const std::vector<QWidget*>& controls() const { return controls_; }
    void SyncControls();
    void ApplyGeometry();
    void ApplyShowState();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeControl(const Control& control);
    void SyncControl(const Control& control, QWidget* widget);
    void Typed(int32_t id, const QString& text);

    QtBackend& backend_;
    Window* window_;
    std::vector<QWidget*> controls_;  // one per control, in template order
    bool syncing_ = false;
    bool focused_ = false;
};
