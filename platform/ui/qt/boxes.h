// Message boxes and the open, save and colour dialogs: Qt's own, never a
// desktop's native ones, so they speak Qt's Russian whatever the system's
// language. Each is set up from the program's request and read back into
// its answer; the Run functions run one modally until it is answered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/common_dialogs.h"

class QColorDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

// MB_* flags: the buttons and the icon. IDOK or IDCANCEL.
void SetUpMessageBox(QMessageBox& box, const std::string& text, const std::string& caption, uint32_t flags);
int32_t MessageBoxAnswer(const QMessageBox& box, uint32_t flags);
int32_t RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, uint32_t flags);

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save);
// result: the dialog's; nothing unless a file was chosen.
std::optional<std::string> ChosenFile(const QFileDialog& dialog, int result);
std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request, bool save);

void SetUpColorDialog(QColorDialog& dialog, const ColorDialogRequest& request);
std::optional<ColorDialogResult> ChosenColor(const QColorDialog& dialog, int result, const ColorDialogRequest& request);
std::optional<ColorDialogResult> RunColorDialog(QWidget* owner, const ColorDialogRequest& request);

// Qt's filter text for a name and a Windows pattern list ("*.a;*.b").
std::string FileFilter(const std::string& name, const std::string& pattern);
