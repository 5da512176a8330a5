// Message boxes and the open, save and colour dialogs: Qt's own, never a
// desktop's native ones, so they speak Qt's Russian whatever the system's
// language. Each runs modally, set up from the program's request, until it
// is answered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/common_dialogs.h"

class QWidget;

// MB_* flags: the buttons and the icon. IDOK or IDCANCEL.
int32_t RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, uint32_t flags);
// Nothing unless a file was chosen.
std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request, bool save);
std::optional<ColorDialogResult> RunColorDialog(QWidget* owner, const ColorDialogRequest& request);
