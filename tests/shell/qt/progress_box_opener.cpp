/*
 * Builds a ProgressBox whose void handle still runs the right destructor.
 */
#include "tests/shell/qt/progress_box_opener.h"

#include "shell/progress_box.h"

std::shared_ptr<void> OpenProgressBox(Desktop& desktop, const Module& program, JpegLoader& loader) {
    return std::make_shared<ProgressBox>(desktop, program, loader);
}
