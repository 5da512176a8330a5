// The small box that shows how far the program has got with decoding one of
// its own pictures.
#pragma once

#include <cstdint>

#include "display/jpeg/jpeg_loader.h"
#include "platform/ui/ui.h"

constexpr int32_t IDC_PROGRESS_BAR = 135;
constexpr int32_t IDC_PROGRESS_TEXT = 136;

// Owned by the caller for as long as the box may be open.
struct ProgressBox {
    Window* window = nullptr;  // null while no box is open
    int32_t low = 0;
    int32_t high = 0;
    int32_t rowsCounted = 0;
    int32_t percentShown = 0;
};

// Opens PROGRESS_DLG owned by owner and registers ProgressProc with the loader.
void ShowProgressBox(Ui& ui, Window* owner, JpegLoader& loader, ProgressBox& box);
// Registers no procedure, then destroys the box.
void CloseProgressBox(Ui& ui, JpegLoader& loader, ProgressBox& box);
// The loader's progress codes shown in the box; nothing while none is open.
void ProgressProc(Ui& ui, ProgressBox& box, uint32_t code, uint32_t value);
