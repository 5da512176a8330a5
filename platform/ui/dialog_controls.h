// What the control operations do to a control's data, with Windows' rules
// for progress bars and list views. The Ui finds the control and tells the
// backend; these only change the data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

// PBM_SETRANGE: false (and nothing changed) for low above high; the
// position is kept inside the new range.
bool SetProgressRange(ProgressState& progress, int32_t low, int32_t high);
void SetProgressPosition(ProgressState& progress, int32_t position);  // clamped to the range
void StepProgress(ProgressState& progress);                           // wraps to low past high, as Windows does

// LVM_INSERTCOLUMN and LVM_INSERTITEM: an index past the end appends; the
// index used, or -1 for a negative one. Rows keep their texts under the
// columns they were set for.
int32_t InsertListColumn(Control& list, int32_t index, ListColumn column);
int32_t InsertListItem(Control& list, int32_t index, ListRow row);
// LVM_SETITEMTEXT: false for an item or subitem that does not exist.
bool SetListItemText(Control& list, int32_t item, int32_t subItem, std::string text);
