/*
 * Drives a small dialog from the JPEG loader's progress reports. The callback registered on
 * opening holds references to the Ui and the ProgressBox, so both must outlive the registration,
 * and closing unregisters it before the window goes. A range report resets the bar and counters;
 * each row report then steps the bar and rewrites the text only when the whole percentage changes.
 */
#include "display/jpeg/progress_box.h"

#include <cstdio>

#include "platform/ui/styles.h"

void ShowProgressBox(Ui& ui, Window* owner, JpegLoader& loader, ProgressBox& box) {
    if (box.window) ui.DestroyWindow(box.window);
    box = ProgressBox{};
    box.window = ui.CreateDialog(ResourceKey("PROGRESS_DLG"), owner,
                                 [](Window*, uint32_t, WPARAM, LPARAM) -> intptr_t { return 0; });
    SetProgressProc(loader, [&ui, &box](uint32_t code, uint32_t value) { ProgressProc(ui, box, code, value); });
}

void CloseProgressBox(Ui& ui, JpegLoader& loader, ProgressBox& box) {
    SetProgressProc(loader, nullptr);
    if (box.window) ui.DestroyWindow(box.window);
    box.window = nullptr;
}

void ProgressProc(Ui& ui, ProgressBox& box, uint32_t code, uint32_t value) {
    if (!box.window) return;
    if (code == PROGRESS_RANGE) {
        // Low sits in the lower 16 bits and high in the upper: 480 << 16 gives 0 and 480.
        box.low = int32_t(value & 0xFFFF);
        box.high = int32_t(value >> 16);
        ui.SetProgressRange(box.window, IDC_PROGRESS_BAR, box.low, box.high);
        ui.SetProgressStep(box.window, IDC_PROGRESS_BAR, 1);
        ui.SetProgressPos(box.window, IDC_PROGRESS_BAR, 0);
        box.rowsCounted = 0;
        box.percentShown = 0;
    } else if (code == PROGRESS_ROW) {
        ui.StepProgress(box.window, IDC_PROGRESS_BAR);
        ++box.rowsCounted;
        if (box.high <= box.low) return;  // no range given yet
        // With a range of 0 to 480, row 4 gives 400 / 480 = 0 and row 5 gives 1, the first text
        // written.
        const int64_t percent = (int64_t{box.rowsCounted} - box.low) * 100 / (int64_t{box.high} - box.low);
        if (percent == box.percentShown) return;
        box.percentShown = int32_t(percent);
        char text[32];
        std::snprintf(text, sizeof text, "Completed  %3d%%", box.percentShown);
        ui.SetDlgItemText(box.window, IDC_PROGRESS_TEXT, text);
    }
}
