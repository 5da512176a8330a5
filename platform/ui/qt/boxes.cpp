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

QColor ToColor(COLORREF c) { return QColor(QRgb(0xFF000000u | RgbFromColorref(c))); }

}  // namespace

int32_t RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, uint32_t flags) {
    const bool okCancel = (flags & MB_TYPEMASK) == MB_OKCANCEL;
    // Qt would caption a box without one by the window class.
    QMessageBox box(IconOf(flags), caption.empty() ? ProgramDisplayName() : ToQString(caption), ToQString(text),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner);
    box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // A Windows message box: a caption with its close box, of a size of its own.
    box.setWindowFlags(DialogFrameFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
    return okCancel && box.standardButton(box.clickedButton()) != QMessageBox::Ok ? IDCANCEL : IDOK;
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

std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(owner, ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(ToQString(FileFilter(request.filterName, request.filterPattern)));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.initialPath.empty()) {
        const QFileInfo initial(ToQString(request.initialPath));
        if (initial.isDir())
            dialog.setDirectory(initial.absoluteFilePath());
        else
            dialog.selectFile(initial.absoluteFilePath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToUtf8(dialog.selectedFiles().front());
}

std::optional<ColorDialogResult> RunColorDialog(QWidget* owner, const ColorDialogRequest& request) {
    // Qt keeps the custom colours for the whole application; they are set
    // from the request and read back, so the program's own copy rules.
    const int custom = std::min(int(request.customColors.size()), QColorDialog::customCount());
    for (int i = 0; i < custom; ++i) QColorDialog::setCustomColor(i, ToColor(request.customColors[size_t(i)]));
    QColorDialog dialog(owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (request.flags & CC_RGBINIT) dialog.setCurrentColor(ToColor(request.initialColor));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ColorDialogResult chosen;
    chosen.color = ColorrefFromRgb(dialog.currentColor().rgb() & 0xFFFFFF);
    chosen.customColors = request.customColors;
    for (int i = 0; i < custom; ++i)
        chosen.customColors[size_t(i)] = ColorrefFromRgb(QColorDialog::customColor(i).rgb() & 0xFFFFFF);
    return chosen;
}
