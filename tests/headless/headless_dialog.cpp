/*
 * Holds a dialog's controls as plain records copied from its template, so what the program sets is
 * what a later read returns. The setters and getters reach a control through Find; for an id it
 * does not find, setters do nothing and getters return an empty, false or -1 result. Widths rest
 * on the fixed base units, not on a real font.
 */
#include "tests/headless/headless_dialog.h"

#include <algorithm>
#include <utility>

#include "platform/text/utf8.h"

int32_t HeadlessTextWidth(std::string_view text) {
    int32_t characters = 0;
    // Drops one whole sequence a pass, so a two-byte letter counts once, 6 px; the loop ends only
    // if each length is at least 1.
    for (; !text.empty(); ++characters) text.remove_prefix(NextUtf8(text).length);
    return characters * kHeadlessBaseUnits.x;
}

HeadlessDialog::HeadlessDialog(const DialogTemplate& dialog) : caption(dialog.caption), style(dialog.style) {
    for (const ControlTemplate& made : dialog.controls) controls.push_back({.made = made, .text = made.text});
}

HeadlessControl* HeadlessDialog::Find(int32_t id) {
    // as_const picks the const overload; without it this would call itself without end.
    return const_cast<HeadlessControl*>(std::as_const(*this).Find(id));
}

const HeadlessControl* HeadlessDialog::Find(int32_t id) const {
    if (id == -1) return nullptr;  // the controls the program never addresses
    // The first control in template order wins a duplicate id. The pointer returned is into the
    // vector, so adding controls may invalidate it.
    const auto found = std::ranges::find(controls, id, [](const HeadlessControl& c) { return c.made.id; });
    return found == controls.end() ? nullptr : &*found;
}

void HeadlessDialog::SetText(int32_t id, const std::string& text) {
    if (HeadlessControl* c = Find(id)) {
        c->text = text;
        // A selection lasts only if SelectText comes after SetText.
        c->selected = false;
    }
}

void HeadlessDialog::SelectText(int32_t id) {
    if (HeadlessControl* c = Find(id)) c->selected = true;
}

std::string HeadlessDialog::Text(int32_t id) const {
    const HeadlessControl* c = Find(id);
    return c ? c->text : std::string();
}

void HeadlessDialog::SetChecked(int32_t id, bool checked) {
    if (HeadlessControl* c = Find(id)) c->checked = checked;
}

bool HeadlessDialog::Checked(int32_t id) const {
    const HeadlessControl* c = Find(id);
    return c && c->checked;
}

void HeadlessDialog::SetProgress(int32_t id, int32_t low, int32_t high, int32_t position) {
    HeadlessControl* c = Find(id);
    if (!c) return;
    c->low = low;
    c->high = std::max(low, high);  // as a progress bar keeps an inverted range: empty
    // Needs high raised first, since clamp requires low <= high: 10 to 5 becomes 10 to 10, and
    // position 7 becomes 10.
    c->position = std::clamp(position, c->low, c->high);
}

void HeadlessDialog::SetList(int32_t id, std::vector<Column> columns, std::vector<Row> rows,
                             std::vector<Picture> images, uint32_t transparentColor) {
    HeadlessControl* c = Find(id);
    if (!c) return;
    c->columns = std::move(columns);
    c->rows = std::move(rows);
    c->images = std::move(images);
    c->transparent = transparentColor;
}

int32_t HeadlessDialog::ListClientWidth(int32_t id) const {
    const HeadlessControl* c = Find(id);
    if (!c) return -1;
    // A width of 100 dialog units is 100 * 6 / 4 = 150 px, giving 146; the floor of 0 keeps a tiny
    // list apart from the -1 above.
    return std::max(0, DialogUnitsToPixelsX(c->made.rect.cx, kHeadlessBaseUnits) - 4);
}
