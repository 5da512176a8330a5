// A dialog as its template describes it, in dialog units, and the
// conversion of dialog units into pixels of the dialog's font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/rect.h"

enum class ControlClass {
    Static,    // LTEXT, CTEXT
    Edit,      // EDITTEXT
    Button,    // PUSHBUTTON, DEFPUSHBUTTON, AUTOCHECKBOX, GROUPBOX (by style)
    Icon,      // ICON: text is the icon resource's name or number
    Picture,   // PICTURE: text is the bitmap resource's name or number
    Progress,  // PROGRESS
    ListView,  // LISTVIEW
};

struct DialogUnitsRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
};

struct ControlTemplate {
    ControlClass kind = ControlClass::Static;
    int32_t id = -1;  // -1 for controls the procedure never addresses
    std::string text;
    DialogUnitsRect rect;
    uint32_t style = 0;  // WS_*, and the class's own style bits
};

struct DialogTemplate {
    std::string caption;
    DialogUnitsRect rect;  // position relative to the owner unless centred
    uint32_t style = 0;    // WS_*, DS_*
    std::string fontName = "Helv";
    int32_t fontPoints = 8;
    std::vector<ControlTemplate> controls;
};

// The dialog font's base units: the average character width, as Windows
// computes it from the width of "A".."Z" "a".."z", and the font's height.
struct DialogBaseUnits {
    int32_t x = 0;
    int32_t y = 0;
};

// alphabetWidth is the measured width of the 52 letters; a width or height
// of 0 or less is raised to 1, so conversions never collapse to nothing.
DialogBaseUnits BaseUnitsFromFont(int32_t alphabetWidth, int32_t fontHeight);

// Dialog units to pixels, rounded as Win32's MulDiv rounds (half away from 0).
int32_t DialogUnitsToPixelsX(int32_t units, DialogBaseUnits base);
int32_t DialogUnitsToPixelsY(int32_t units, DialogBaseUnits base);
Rect MapDialogRect(const DialogUnitsRect& rect, DialogBaseUnits base);
