// A dialog's controls while it is open: what the procedure reads and sets
// through the control operations and what a backend shows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"
#include "platform/ui/dialog_template.h"

struct ListColumn {
    std::string text;
    int32_t width = 0;
    int32_t format = 0;  // LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER
};

struct ListRow {
    std::vector<std::string> texts;  // one per column that has been set
    int32_t image = -1;              // index into the small-image list
};

struct ImageList {
    std::vector<Picture> images;
    std::optional<uint32_t> transparent;  // 0x00RRGGBB shown as the background
};

struct ProgressState {
    int32_t low = 0;
    int32_t high = 100;
    int32_t step = 10;
    int32_t position = 0;
};

struct Control {
    ControlClass kind = ControlClass::Static;
    int32_t id = -1;
    uint32_t style = 0;
    Rect rect;                        // pixels in the dialog's client area
    std::string text;                 // UTF-8
    bool checked = false;             // check boxes
    ProgressState progress;           // progress bars
    std::vector<ListColumn> columns;  // list views
    std::vector<ListRow> rows;
    ImageList smallImages;
    std::optional<Picture> picture;      // PICTURE: the bitmap, decoded
    std::span<const uint8_t> iconBytes;  // ICON: the .ico resource as stored
    bool IsDefaultButton() const;
    bool IsCheckBox() const;
    bool IsPushButton() const;
};

struct DialogState {
    DialogTemplate source;
    DialogBaseUnits baseUnits;
    std::vector<Control> controls;
    bool modal = true;
    bool ended = false;
    intptr_t result = 0;
};

Control* FindControl(DialogState& dialog, int32_t id);
const Control* FindControl(const DialogState& dialog, int32_t id);

// The text an edit field keeps of typed text: digits only with ES_NUMBER,
// one line unless ES_MULTILINE.
std::string FilterTypedText(const Control& edit, std::string_view typed);
