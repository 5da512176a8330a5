#include "platform/templates/dialog_template.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/mul_div.h"

DialogBaseUnits BaseUnitsFromFont(int32_t alphabetWidth, int32_t fontHeight) {
    // Windows rounds the mean of the 52 letters: (width / 26 + 1) / 2.
    const int32_t x = (std::max(alphabetWidth, 1) / 26 + 1) / 2;
    return {std::max(x, 1), std::max(fontHeight, 1)};
}

int32_t DialogUnitsToPixelsX(int32_t units, DialogBaseUnits base) { return MulDiv(units, base.x, 4); }
int32_t DialogUnitsToPixelsY(int32_t units, DialogBaseUnits base) { return MulDiv(units, base.y, 8); }

Rect MapDialogRect(const DialogUnitsRect& rect, DialogBaseUnits base) {
    // Position and size are converted each on its own, as the dialog
    // manager converts a control's four template fields.
    const int32_t left = DialogUnitsToPixelsX(rect.x, base);
    const int32_t top = DialogUnitsToPixelsY(rect.y, base);
    const int64_t right = int64_t(left) + DialogUnitsToPixelsX(rect.cx, base);
    const int64_t bottom = int64_t(top) + DialogUnitsToPixelsY(rect.cy, base);
    return {left, top, int32_t(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX)),
            int32_t(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX))};
}
