// A dialog built from its template: each control a Qt widget at the pixel
// rectangle the Ui converted from dialog units. Clicks, typing, Escape,
// Enter and the close box go to the Ui, which decides; Qt's own dialog
// rules (Escape rejects, Enter accepts) are kept out.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/qt/window_widget.h"
#include "platform/ui/window.h"

class InputSink;
class Module;
class QTreeWidget;

class DialogWidget final : public QDialog, public WindowWidget {
public:
    // font: the template's font; program: where icons are found.
    DialogWidget(InputSink& input, Window& window, QWidget* owner, const QFont& font, const Module* program);
    void Apply(WindowChange change) override;
    void Detach() override { window_ = nullptr; }

    // One widget per control, in template order.
    std::vector<QWidget*> controls() const;
    // The width inside a list view's frame and scroll bar; nothing for a
    // control that is not a list view of this dialog.
    std::optional<int32_t> ListClientWidth(const Control& control) const;
    void SyncControls();
    void ApplyGeometry();
    void ApplyShowState();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ShownControl {
        QWidget* widget = nullptr;
        std::function<void(const Control&)> sync;  // shows the control's data on the widget
        QTreeWidget* list = nullptr;               // list views
    };
    ShownControl MakeControl(const Control& control, const Module* program);
    void Typed(int32_t id, const QString& text);
    // A modeless box is shown while the program works on without looking at
    // events (the progress box during a load): it is on the screen and
    // painted before the program goes on, so its later repaints reach it.
    void ShowNow();
    // The width the caption needs, with the frame's icon and buttons.
    int CaptionRoom() const;

    InputSink& input_;
    Window* window_;
    std::vector<ShownControl> controls_;  // one per control, in template order
    bool syncing_ = false;
    bool focused_ = false;
};
