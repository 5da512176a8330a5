/*
 * Shows decoding progress in a modeless box fed by the loader's callback: a range first, then one
 * report a row.
 */
#include "shell/progress_box.h"

#include <cstdio>

#include "platform/templates/template_parser.h"

ProgressBox::ProgressBox(Desktop& desktop, const Module& program, JpegLoader& loader) : loader_(loader) {
    if (const auto dialog = LoadDialogTemplate(program, "PROGRESS_DLG"); dialog.value)
        box_ = desktop.OpenModeless(*dialog.value);
    SetProgressProc(loader_, [this](uint32_t code, uint32_t value) { Report(code, value); });
}

// The callback holds this object's address, so it must be cleared before the object goes.
ProgressBox::~ProgressBox() { SetProgressProc(loader_, nullptr); }

void ProgressBox::Report(uint32_t code, uint32_t value) {
    if (!box_) return;
    DialogControls& controls = box_->Controls();
    if (code == PROGRESS_RANGE) {
        // The range is packed into one number: 0x01900000 gives low 0 and high 400.
        low_ = int32_t(value & 0xFFFF);
        high_ = int32_t(value >> 16);
        position_ = low_;
        rowsCounted_ = 0;
        percentShown_ = 0;
        controls.SetProgress(IDC_PROGRESS_BAR, low_, high_, position_);
    } else if (code == PROGRESS_ROW) {
        // One step a row, wrapping to the start past the end as the bar does.
        position_ = position_ >= high_ ? low_ : position_ + 1;
        controls.SetProgress(IDC_PROGRESS_BAR, low_, high_, position_);
        ++rowsCounted_;
        if (high_ <= low_) return;  // no range given yet
        // With the range 0 to 400, rows 1 to 3 give 0 and leave the text alone; row 4 gives 1.
        const int64_t percent = (int64_t{rowsCounted_} - low_) * 100 / (int64_t{high_} - low_);
        if (percent == percentShown_) return;
        percentShown_ = int32_t(percent);
        char text[32];
        std::snprintf(text, sizeof text, "Completed  %3d%%", percentShown_);
        controls.SetText(IDC_PROGRESS_TEXT, text);
    }
}

AroundDecoding WithProgressBox(Desktop& desktop, const Module& program, JpegLoader& loader) {
    // Holds references, so the desktop, module and loader must outlive the returned function.
    return [&desktop, &program, &loader](const std::function<void()>& decode) {
        const ProgressBox box(desktop, program, loader);
        decode();
    };
}
