// A dialog laid out from its template: each control a Qt widget at the
// place its dialog units give in the dialog's font, in the template's tab
// order. Buttons send their ids to the handler's command; Enter is the
// default button, Escape and the close box are IDCANCEL. The handler ends
// the dialog through End.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/module/module.h"
#include "platform/ui/desktop.h"

class QPushButton;

class TemplateDialog final : public QDialog, public DialogControls {
public:
    // program: where the template's icons and pictures are found; owner: null for none.
    TemplateDialog(const DialogTemplate& dialog, const Module& program, QWidget* owner, QPoint ownerOrigin);

    // Where the buttons' ids go; none: nowhere.
    void SetCommand(std::function<void(int32_t id)> command) { command_ = std::move(command); }
    // The result once End was called.
    std::optional<int32_t> ended() const { return ended_; }
    // On the screen and painted before it returns, for a box shown while the
    // program works on without looking at events.
    void ShowNow();

    // --- DialogControls ---
    void SetText(int32_t id, const std::string& text) override;
    std::string Text(int32_t id) const override;
    void SelectText(int32_t id) override;
    void SetChecked(int32_t id, bool checked) override;
    bool Checked(int32_t id) const override;
    void SetProgress(int32_t id, int32_t low, int32_t high, int32_t position) override;
    void SetList(int32_t id, std::vector<Column> columns, std::vector<Row> rows, std::vector<Picture> images,
                 uint32_t transparentColor) override;
    int32_t ListClientWidth(int32_t id) const override;
    int32_t TextWidth(int32_t id, std::string_view text) const override;
    void End(int32_t result) override;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Shown {
        int32_t id = -1;
        QWidget* widget = nullptr;
    };
    QWidget* MakeControl(const ControlTemplate& control, const Module& program);
    void Send(int32_t id);
    // The widget of an id, of that kind; null when there is none.
    template <class Widget>
    Widget* Find(int32_t id) const;
    // The width the caption needs, with the frame's icon and buttons.
    int CaptionRoom() const;

    std::vector<Shown> controls_;  // in template order
    std::function<void(int32_t)> command_;
    std::optional<int32_t> ended_;
    QPushButton* defaultButton_ = nullptr;
    int32_t defaultId_ = -1;
    bool closeBox_ = false;
};
