/*
 * Changes progress bar and list view data in place; the functions that can refuse their arguments
 * check them before changing anything.
 */
#include "platform/ui/dialog_controls.h"

#include <algorithm>

bool SetProgressRange(ProgressState& progress, int32_t low, int32_t high) {
    if (low > high) return false;
    progress.low = low;
    progress.high = high;
    progress.position = std::clamp(progress.position, low, high);
    return true;
}

void SetProgressPosition(ProgressState& progress, int32_t position) {
    // std::clamp needs low <= high, which SetProgressRange keeps by refusing the reverse.
    progress.position = std::clamp(position, progress.low, progress.high);
}

void StepProgress(ProgressState& progress) {
    // Added in 64 bits so a position near INT32_MAX cannot overflow; with 0..100 and step 10, 95
    // gives 105 and wraps to 0.
    const int64_t next = int64_t(progress.position) + progress.step;
    progress.position = next > progress.high || next < progress.low ? progress.low : int32_t(next);
}

int32_t InsertListColumn(Control& list, int32_t index, ListColumn column) {
    if (index < 0) return -1;
    const size_t at = std::min(size_t(index), list.columns.size());
    list.columns.insert(list.columns.begin() + ptrdiff_t(at), std::move(column));
    // Texts move with their columns: inserting at 1 turns {a, b} into {a, "", b}. Shorter rows
    // have nothing to move.
    for (ListRow& row : list.rows)
        if (row.texts.size() > at) row.texts.insert(row.texts.begin() + ptrdiff_t(at), std::string());
    return int32_t(at);
}

int32_t InsertListItem(Control& list, int32_t index, ListRow row) {
    if (index < 0) return -1;
    const size_t at = std::min(size_t(index), list.rows.size());
    list.rows.insert(list.rows.begin() + ptrdiff_t(at), std::move(row));
    return int32_t(at);
}

bool SetListItemText(Control& list, int32_t item, int32_t subItem, std::string text) {
    // Subitem 0 is accepted even while the list has no columns.
    if (item < 0 || size_t(item) >= list.rows.size() || subItem < 0 ||
        (subItem > 0 && size_t(subItem) >= list.columns.size()))
        return false;
    ListRow& row = list.rows[size_t(item)];
    if (row.texts.size() <= size_t(subItem)) row.texts.resize(size_t(subItem) + 1);
    row.texts[size_t(subItem)] = std::move(text);
    return true;
}
