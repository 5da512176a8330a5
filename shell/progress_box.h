// The small box that shows how far the program has got with decoding one of
// its own pictures, open for the life of the object.
#pragma once

#include <cstdint>
#include <memory>

#include "display/decoding.h"
#include "display/jpeg/jpeg_loader.h"
#include "platform/module/module.h"
#include "platform/ui/desktop.h"
#include "shell/shell.h"

constexpr int32_t IDC_PROGRESS_BAR = 135;
constexpr int32_t IDC_PROGRESS_TEXT = 136;

class ProgressBox {
public:
    // Opens PROGRESS_DLG and has the loader report to it until destroyed.
    ProgressBox(Desktop& desktop, const Module& program, JpegLoader& loader);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    // The loader's progress codes; nothing when the box could not be opened.
    void Report(uint32_t code, uint32_t value);

private:
    JpegLoader& loader_;
    std::unique_ptr<ModelessDialog> box_;
    int32_t low_ = 0;
    int32_t high_ = 0;
    int32_t position_ = 0;
    int32_t rowsCounted_ = 0;
    int32_t percentShown_ = 0;
};

// The box around each decoding the display runs.
AroundDecoding WithProgressBox(Desktop& desktop, const Module& program, JpegLoader& loader);
inline AroundDecoding WithProgressBox(Shell& shell) {
    return WithProgressBox(shell.desktop, shell.program, shell.display.jpeg);
}
