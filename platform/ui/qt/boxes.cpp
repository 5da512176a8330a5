#include "platform/ui/qt/boxes.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>

#include "platform/gdi/picture.h"
#include "platform/ui/qt/application_setup.h"
#include "platform/ui/qt/conversions.h"
#include "platform/ui/styles.h"

namespace {

QMessageBox::Icon IconOf(uint32_t flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

bool OkCancel(uint32_t flags) { return (flags & MB_TYPEMASK) == MB_OKCANCEL; }

QColor ToColor(COLORREF c) { return QColor(QRgb(0xFF000000u | RgbFromColorref(c))); }

}  // namespace

void SetUpMessageBox(QMessageBox& box, const std::string& text, const std::string& caption, uint32_t flags) {
    box.setIcon(IconOf(flags));
    // Qt would caption a box without one by the window class.
    box.setWindowTitle(caption.empty() ? ProgramDisplayName() : ToQString(caption));
    box.setText(ToQString(text));
    box.setStandardButtons(OkCancel(flags) ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.setEscapeButton(OkCancel(flags) ? QMessageBox::Cancel : QMessageBox::Ok);
    // A Windows message box: a caption with its close box, of a size of its own.
    box.setWindowFlags(DialogFrameFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int32_t MessageBoxAnswer(const QMessageBox& box, uint32_t flags) {
    return OkCancel(flags) && box.standardButton(box.clickedButton()) != QMessageBox::Ok ? IDCANCEL : IDOK;
}

int32_t RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, uint32_t flags) {
    QMessageBox box(owner);
    SetUpMessageBox(box, text, caption, flags);
    box.exec();
    return MessageBoxAnswer(box, flags);
}

std::string FileFilter(const std::string& name, const std::string& pattern) {
    QString patterns = ToQString(pattern);
    patterns.replace(u';', u' ');
    QString shown = ToQString(name);
    if (shown.isEmpty()) shown = patterns;
    // Qt reads the patterns from the last parentheses of the name.
    if (!shown.contains(u'(') && !patterns.isEmpty()) shown += QStringLiteral(" (") + patterns + u')';
    return ToUtf8(shown);
}

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save) {
    if (!request.title.empty()) dialog.setWindowTitle(ToQString(request.title));  // else Qt's own, "Открыть"
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(ToQString(FileFilter(request.filterName, request.filterPattern)));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (request.initialPath.empty()) return;
    const QFileInfo initial(ToQString(request.initialPath));
    if (initial.isDir())
        dialog.setDirectory(initial.absoluteFilePath());
    else
        dialog.selectFile(initial.absoluteFilePath());
}

std::optional<std::string> ChosenFile(const QFileDialog& dialog, int result) {
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToUtf8(dialog.selectedFiles().front());
}

std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(owner);
    SetUpFileDialog(dialog, request, save);
    return ChosenFile(dialog, dialog.exec());
}

// Qt keeps the custom colours for the whole application; they are set from
// the request and read back, so the program's own copy rules.
void SetUpColorDialog(QColorDialog& dialog, const ColorDialogRequest& request) {
    for (int i = 0; i < int(request.customColors.size()) && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, ToColor(request.customColors[size_t(i)]));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (request.flags & CC_RGBINIT) dialog.setCurrentColor(ToColor(request.initialColor));
}

std::optional<ColorDialogResult> ChosenColor(const QColorDialog& dialog, int result,
                                             const ColorDialogRequest& request) {
    if (result != QDialog::Accepted) return std::nullopt;
    ColorDialogResult chosen;
    chosen.color = ColorrefFromRgb(dialog.currentColor().rgb() & 0xFFFFFF);
    chosen.customColors = request.customColors;
    for (int i = 0; i < int(chosen.customColors.size()) && i < QColorDialog::customCount(); ++i)
        chosen.customColors[size_t(i)] = ColorrefFromRgb(QColorDialog::customColor(i).rgb() & 0xFFFFFF);
    return chosen;
}

std::optional<ColorDialogResult> RunColorDialog(QWidget* owner, const ColorDialogRequest& request) {
    QColorDialog dialog(owner);
    SetUpColorDialog(dialog, request);
    return ChosenColor(dialog, dialog.exec(), request);
}
