// A dialog's controls in memory, made from its template: what the program
// sets on them stays there for a test to read, and a script types and
// presses on them as the player would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/templates/styles.h"
#include "platform/ui/desktop.h"

// Every character is 6 x 13 px in every font, so dialog base units are 6 x 13.
constexpr DialogBaseUnits kHeadlessBaseUnits{6, 13};
int32_t HeadlessTextWidth(std::string_view text);  // UTF-8; a bad sequence is one character

struct HeadlessControl {
    ControlTemplate made;
    std::string text;
    bool selected = false;  // typing replaces the text; else it goes after it
    bool checked = false;
    int32_t low = 0;  // progress bars
    int32_t high = 100;
    int32_t position = 0;
    std::vector<DialogControls::Column> columns{};  // list views
    std::vector<DialogControls::Row> rows{};
    std::vector<Picture> images{};
    uint32_t transparent = 0;  // the images' colour that shows the list through

    bool IsButton() const { return made.kind == ControlClass::Button; }
    bool IsCheckBox() const { return IsButton() && (made.style & BS_TYPEMASK) == BS_AUTOCHECKBOX; }
};

struct HeadlessDialog final : DialogControls {
    explicit HeadlessDialog(const DialogTemplate& dialog);

    HeadlessControl* Find(int32_t id);
    const HeadlessControl* Find(int32_t id) const;

    void SetText(int32_t id, const std::string& text) override;
    std::string Text(int32_t id) const override;
    void SelectText(int32_t id) override;
    void SetChecked(int32_t id, bool checked) override;
    bool Checked(int32_t id) const override;
    void SetProgress(int32_t id, int32_t low, int32_t high, int32_t position) override;
    void SetList(int32_t id, std::vector<Column> columns, std::vector<Row> rows, std::vector<Picture> images,
                 uint32_t transparentColor) override;
    int32_t ListClientWidth(int32_t id) const override;  // the list's width less 2 px of border each side
    int32_t TextWidth(int32_t, std::string_view text) const override { return HeadlessTextWidth(text); }
    void End(int32_t result) override { ended = result; }

    std::string caption;
    uint32_t style = 0;
    std::vector<HeadlessControl> controls;
    std::optional<int32_t> ended;  // a modal dialog's result; a modeless one ignores End
    bool open = true;
    std::function<void(int32_t)> command;  // a modeless dialog's, where its buttons go
};
