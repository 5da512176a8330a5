/*
 * Tells a dialog's buttons apart by style, finds controls by id and filters typed text by the
 * field's style.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/styles.h"

// Button types are numbers in shared low bits, not flags, hence the masked comparison.
bool Control::IsDefaultButton() const {
    return kind == ControlClass::Button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}
bool Control::IsCheckBox() const { return kind == ControlClass::Button && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX; }
bool Control::IsPushButton() const {
    return kind == ControlClass::Button &&
           ((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

// Id -1 never matches, even if asked for; among duplicate ids the first control wins.
Control* FindControl(DialogState& dialog, int32_t id) {
    for (Control& control : dialog.controls)
        if (control.id == id && id != -1) return &control;
    return nullptr;
}
const Control* FindControl(const DialogState& dialog, int32_t id) {
    for (const Control& control : dialog.controls)
        if (control.id == id && id != -1) return &control;
    return nullptr;
}

std::string FilterTypedText(const Control& edit, std::string_view typed) {
    std::string kept;
    for (char c : typed) {
        // Tested first, so a numeric field drops line breaks even when it is multiline.
        if ((edit.style & ES_NUMBER) && (c < '0' || c > '9')) continue;
        if (!(edit.style & ES_MULTILINE) && (c == '\n' || c == '\r')) continue;
        kept += c;
    }
    return kept;
}
