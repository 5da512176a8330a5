// The Ui's dialog room: dialogs built from templates, modal and modeless,
// the operations on their controls and the user's clicks and typing in them.
#include <algorithm>

#include "platform/dib/dib.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/template_parser.h"
#include "platform/ui/ui.h"

namespace {

// Turns a dialog template into a live window and keeps its controls as plain data in the window's
// DialogState, not as windows of their own. The modal and modeless entry points both go through
// PrepareDialog; the modal one then runs RunModalLoop until EndDialog sets the ended flag or the
// window is gone. Control operations find their target through DialogControl, change it and call
// Notify with WindowChange::Controls when there is something new to show. User input changes the
// control first and then posts WM_COMMAND, so the dialog procedure reads the new state when the
// message loop reaches it.
ResourceKey KeyFromText(const std::string& text) {
    // At most five digits are tried as a number, so std::stoi cannot overflow: the largest input
    // is 99999.
    if (!text.empty() && text.size() <= 5 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int value = std::stoi(text);
        // Resource ids are 16-bit and start at 1. "101" becomes id 101, while "0" and "70000" fall
        // through and are looked up as names.
        if (value >= 1 && value <= 0xFFFF) return ResourceKey(uint16_t(value));
    }
    return ResourceKey(text);
}

}  // namespace

// ------------------------------------------------------------- dialogs

Rect Ui::PlaceDialog(const DialogTemplate& dialog, Window* owner, Size client, const FrameInsets& frame) {
    // The template gives the size of the client area, so the frame is added on all four sides to
    // get the window's size.
    const int32_t width = client.cx + frame.left + frame.right;
    const int32_t height = client.cy + frame.top + frame.bottom;
    const ScreenInfo screen = backend_.Screen();
    Point topLeft;
    if (dialog.style & (DS_CENTER | DS_CENTERMOUSE)) {
        // DS_CENTERMOUSE wins when both centring styles are set.
        const Point centre =
            dialog.style & DS_CENTERMOUSE ? backend_.CursorPosition() : Point{screen.width / 2, screen.height / 2};
        // Keeps the whole dialog on the screen. On a screen 1024 wide, a dialog of 300 centred at
        // 512 starts at 362; centred on a cursor at 1000 it would start at 850 and is pulled back
        // to 724. If the dialog is wider than the screen, max gives 0, which pins the left edge
        // and keeps the upper bound of std::clamp from falling below the lower one.
        topLeft = {std::clamp(centre.x - width / 2, 0, std::max(0, screen.width - width)),
                   std::clamp(centre.y - height / 2, 0, std::max(0, screen.height - height))};
    } else {
        // Without centring this yields only the origin that the template's position counts from:
        // the owner's client corner, or the screen's corner without an owner. PrepareDialog adds
        // the offset.
        const Rect origin = owner ? owner->ScreenClientRect() : Rect{};
        topLeft = {origin.left, origin.top};
    }
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}

// Shared by modal and modeless dialogs. WM_INITDIALOG is called directly before this returns, so
// the procedure may already have ended or destroyed the dialog by then; callers must check before
// using the window.
Window* Ui::PrepareDialog(const DialogTemplate& dialog, Window* owner, DialogProc procedure, bool modal) {
    if (owner && !IsWindow(owner)) return nullptr;
    const FontMetrics font = backend_.DialogFont(dialog.fontName, dialog.fontPoints);
    // Template coordinates are in dialog units, which depend on the font. The same base must serve
    // the client size, the control rectangles and the position, or they would not fit together.
    const DialogBaseUnits base = BaseUnitsFromFont(font.alphabetWidth, font.height);
    const Rect clientRect = MapDialogRect({0, 0, dialog.rect.cx, dialog.rect.cy}, base);
    DialogState state{dialog, base, {}, modal, false, 0};
    for (const ControlTemplate& t : dialog.controls) {
        Control control;
        control.kind = t.kind;
        control.id = t.id;
        control.style = t.style;
        control.rect = MapDialogRect(t.rect, base);
        control.text = t.text;
        if (t.kind == ControlClass::Picture) {
            // A picture control's text names its bitmap, by number or by name. If the resource is
            // not found, the control is still added, just without a picture.
            if (auto bytes = program_.FindResource(ResourceKey(RT_BITMAP), KeyFromText(t.text)))
                control.picture = DecodeDib(*bytes);
        } else if (t.kind == ControlClass::Icon) {
            if (auto bytes = program_.FindResource(ResourceKey(RT_GROUP_ICON), KeyFromText(t.text)))
                control.iconBytes = *bytes;
        }
        state.controls.push_back(std::move(control));
    }
    Window* window = NewWindow(DialogParts{std::move(state), std::move(procedure)});
    window->title = dialog.caption;
    // WS_VISIBLE is taken out of the stored style; whether the dialog shows is decided by showCmd
    // below.
    window->style = dialog.style & ~WS_VISIBLE;
    window->parent = owner;
    // The frame depends on the style and PlaceDialog needs its insets, so the style is set first,
    // then the frame, then the rectangle.
    window->frame = backend_.FrameFor(window->style, false);
    Rect rect = PlaceDialog(dialog, owner, {clientRect.right - clientRect.left, clientRect.bottom - clientRect.top},
                            window->frame);
    // A centred dialog ignores the template's x and y. Otherwise both edges move by the same
    // offset, so the size stays as computed.
    if (!(dialog.style & (DS_CENTER | DS_CENTERMOUSE))) {
        const int32_t dx = DialogUnitsToPixelsX(dialog.rect.x, base);
        const int32_t dy = DialogUnitsToPixelsY(dialog.rect.y, base);
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    }
    window->windowRect = window->normalRect = rect;
    // A modal dialog is shown even if its template lacks WS_VISIBLE, since the caller waits for an
    // answer to it. A modeless one without that style starts hidden.
    window->showCmd = modal || (dialog.style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
    ResizeSurface(*window);
    // Announced before WM_INITDIALOG, so changes the procedure makes to the controls there are
    // notified for a window already made known.
    Notify(*window, WindowChange::Created);
    // The first tab stop gets the focus; its id goes with WM_INITDIALOG.
    WPARAM focus = 0;
    for (const Control& c : window->dialog()->controls)
        if (c.style & WS_TABSTOP) {
            focus = WPARAM(uint32_t(c.id));
            break;
        }
    CallProcedure(window, WM_INITDIALOG, focus, 0);
    return window;
}

// Blocks until the dialog is answered. The result is -1 if the window could not be made, if it was
// destroyed without EndDialog, or if the loop stopped for WM_QUIT before an answer.
intptr_t Ui::DialogBoxIndirect(const DialogTemplate& dialog, Window* owner, DialogProc procedure) {
    Window* window = PrepareDialog(dialog, owner, std::move(procedure), true);
    if (!window) return -1;
    // IsWindow comes first because the procedure may destroy the window itself, and its dialog
    // state must not be read after that.
    RunModalLoop([&] { return !IsWindow(window) || window->dialog()->ended; });
    const bool ended = IsWindow(window) && window->dialog()->ended;
    // Read before DestroyWindow, as the answer lives in the window's own state.
    const intptr_t result = ended ? window->dialog()->result : -1;
    DestroyWindow(window);
    return result;
}

intptr_t Ui::DialogBox(const ResourceKey& templateName, Window* owner, DialogProc procedure) {
    const Parsed<DialogTemplate> dialog = LoadDialogTemplate(program_, templateName);
    return dialog.value ? DialogBoxIndirect(*dialog.value, owner, std::move(procedure)) : -1;
}

Window* Ui::CreateDialogIndirect(const DialogTemplate& dialog, Window* owner, DialogProc procedure) {
    return PrepareDialog(dialog, owner, std::move(procedure), false);
}

Window* Ui::CreateDialog(const ResourceKey& templateName, Window* owner, DialogProc procedure) {
    const Parsed<DialogTemplate> dialog = LoadDialogTemplate(program_, templateName);
    return dialog.value ? CreateDialogIndirect(*dialog.value, owner, std::move(procedure)) : nullptr;
}

// Only records the answer; DialogBoxIndirect destroys the window once its loop sees the flag.
// Called during WM_INITDIALOG, it makes that loop end before it takes a single message. A later
// call before then overwrites the result.
bool Ui::EndDialog(Window* dialog, intptr_t result) {
    if (!IsWindow(dialog) || !dialog->dialog()) return false;
    dialog->dialog()->ended = true;
    dialog->dialog()->result = result;
    return true;
}

// --------------------------------------------------- control operations

Control* Ui::DialogControl(const Window* dialog, int32_t id, std::optional<ControlClass> kind) const {
    Window* live = Live(dialog);
    Control* control = live && live->dialog() ? FindControl(*live->dialog(), id) : nullptr;
    return control && (!kind || control->kind == *kind) ? control : nullptr;
}

// Works on a control of any kind and posts no EN_CHANGE; that message comes only from the user's
// typing in OnUserTypeText.
bool Ui::SetDlgItemText(Window* dialog, int32_t id, std::string text) {
    Control* control = DialogControl(dialog, id);
    if (!control) return false;
    control->text = std::move(text);
    Notify(*dialog, WindowChange::Controls);
    return true;
}

std::string Ui::GetDlgItemText(const Window* dialog, int32_t id) const {
    const Control* control = DialogControl(dialog, id);
    return control ? control->text : std::string();
}

bool Ui::CheckDlgButton(Window* dialog, int32_t id, uint32_t state) {
    Control* control = DialogControl(dialog, id, ControlClass::Button);
    if (!control) return false;
    // There are two states only: any value other than BST_CHECKED clears the mark.
    control->checked = state == BST_CHECKED;
    Notify(*dialog, WindowChange::Controls);
    return true;
}

// A control that cannot be found answers BST_UNCHECKED, the same as one that is not checked.
uint32_t Ui::IsDlgButtonChecked(const Window* dialog, int32_t id) const {
    const Control* control = DialogControl(dialog, id);
    return control && control->checked ? BST_CHECKED : BST_UNCHECKED;
}

bool Ui::SetProgressRange(Window* dialog, int32_t id, int32_t low, int32_t high) {
    Control* control = DialogControl(dialog, id, ControlClass::Progress);
    // The :: is needed because the member function of the same name hides the free one. A range
    // the free function refuses gives false and no notification.
    if (!control || !::SetProgressRange(control->progress, low, high)) return false;
    Notify(*dialog, WindowChange::Controls);
    return true;
}

bool Ui::SetProgressStep(Window* dialog, int32_t id, int32_t step) {
    Control* control = DialogControl(dialog, id, ControlClass::Progress);
    if (!control) return false;
    control->progress.step = step;  // nothing to show until the next step
    return true;
}

bool Ui::SetProgressPos(Window* dialog, int32_t id, int32_t position) {
    Control* control = DialogControl(dialog, id, ControlClass::Progress);
    if (!control) return false;
    SetProgressPosition(control->progress, position);
    Notify(*dialog, WindowChange::Controls);
    return true;
}

bool Ui::StepProgress(Window* dialog, int32_t id) {
    Control* control = DialogControl(dialog, id, ControlClass::Progress);
    if (!control) return false;
    ::StepProgress(control->progress);
    Notify(*dialog, WindowChange::Controls);
    return true;
}

int32_t Ui::ListInsertColumn(Window* dialog, int32_t id, int32_t index, std::string text, int32_t width,
                             int32_t format) {
    Control* control = DialogControl(dialog, id, ControlClass::ListView);
    // The text is moved only when the control exists. -1 means nothing was inserted, and then no
    // notification goes out.
    const int32_t at = control ? InsertListColumn(*control, index, ListColumn{std::move(text), width, format}) : -1;
    if (at >= 0) Notify(*dialog, WindowChange::Controls);
    return at;
}

int32_t Ui::ListInsertItem(Window* dialog, int32_t id, int32_t index, std::string text, int32_t image) {
    Control* control = DialogControl(dialog, id, ControlClass::ListView);
    // A new row starts with this one text; the other columns are filled through ListSetItemText.
    const int32_t at = control ? InsertListItem(*control, index, ListRow{{std::move(text)}, image}) : -1;
    if (at >= 0) Notify(*dialog, WindowChange::Controls);
    return at;
}

bool Ui::ListSetItemText(Window* dialog, int32_t id, int32_t item, int32_t subItem, std::string text) {
    Control* control = DialogControl(dialog, id, ControlClass::ListView);
    if (!control || !SetListItemText(*control, item, subItem, std::move(text))) return false;
    Notify(*dialog, WindowChange::Controls);
    return true;
}

bool Ui::ListDeleteAllItems(Window* dialog, int32_t id) {
    Control* control = DialogControl(dialog, id, ControlClass::ListView);
    if (!control) return false;
    // Only the rows go; the columns and the image list stay for the next filling.
    control->rows.clear();
    Notify(*dialog, WindowChange::Controls);
    return true;
}

bool Ui::ListSetImageList(Window* dialog, int32_t id, ImageList images) {
    Control* control = DialogControl(dialog, id, ControlClass::ListView);
    if (!control) return false;
    control->smallImages = std::move(images);
    Notify(*dialog, WindowChange::Controls);
    return true;
}

int32_t Ui::ControlClientWidth(Window* dialog, int32_t id) {
    const Control* control = DialogControl(dialog, id);
    return control ? backend_.ControlClientWidth(*control) : 0;
}

Size Ui::MeasureControlText(Window* dialog, int32_t id, std::string_view text) {
    // The control only has to exist. The text measured is the one passed in, in the dialog font,
    // not the control's own text.
    return DialogControl(dialog, id) ? backend_.MeasureText(FontRole::Dialog, text) : Size{};
}

// -------------------------------------------------------- dialog input

void Ui::OnUserDialogButton(Window* dialog, int32_t id) {
    Control* control = DialogControl(dialog, id, ControlClass::Button);
    // A group box is of the Button class too, and only the type bits of its style tell it apart,
    // hence the mask.
    if (!control || (control->style & WS_DISABLED) || (control->style & BS_TYPEMASK) == BS_GROUPBOX) return;
    if (control->IsCheckBox()) {
        // Toggled before the message is posted, so a procedure that calls IsDlgButtonChecked on
        // BN_CLICKED gets the new state.
        control->checked = !control->checked;
        Notify(*dialog, WindowChange::Controls);
    }
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(uint16_t(id), BN_CLICKED), 0);
}

void Ui::OnUserTypeText(Window* dialog, int32_t id, std::string_view text) {
    Control* control = DialogControl(dialog, id, ControlClass::Edit);
    if (!control || (control->style & ES_READONLY)) return;
    control->text = FilterTypedText(*control, text);
    Notify(*dialog, WindowChange::Controls);
    // The id goes in the low word and the notification in the high word: id 1001 (0x3E9) with
    // EN_CHANGE (0x300) gives 0x030003E9. It is posted even if the filter left the text as it was.
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(uint16_t(id), EN_CHANGE), 0);
}
