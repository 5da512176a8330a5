#include "platform/ui/qt/boxes.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>

#include <algorithm>

#include "platform/gdi/picture.h"
#include "platform/templates/styles.h"
#include "platform/ui/qt/conversions.h"
#include "platform/ui/qt/run_on_qt_desktop.h"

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

// Qt's filter for a name and a Windows pattern list ("*.a;*.b"): Qt reads
// the patterns from the last parentheses of the name.
QString FileFilter(const std::string& name, const std::string& pattern) {
    QString patterns = ToQString(pattern);
    patterns.replace(u';', u' ');
    QString shown = name.empty() ? patterns : ToQString(name);
    if (!shown.contains(u'(') && !patterns.isEmpty()) shown += QStringLiteral(" (") + patterns + u')';
    return shown;
}

}  // namespace

int32_t RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, uint32_t flags) {
    const bool okCancel = (flags & MB_TYPEMASK) == MB_OKCANCEL;
    QMessageBox box(owner);
    box.setIcon(IconOf(flags));
    // Qt would caption a box without one by the window class.
    box.setWindowTitle(caption.empty() ? ProgramDisplayName() : ToQString(caption));
    box.setText(ToQString(text));
    box.setStandardButtons(okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // A Windows message box: a caption with its close box, of a size of its own.
    box.setWindowFlags(DialogFrameFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
    return okCancel && box.standardButton(box.clickedButton()) != QMessageBox::Ok ? IDCANCEL : IDOK;
}

std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(owner);
    if (!request.title.empty()) dialog.setWindowTitle(ToQString(request.title));  // else Qt's own, "Открыть"
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(FileFilter(request.filterName, request.filterPattern));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    const QFileInfo initial(ToQString(request.initialPath));
    if (!request.initialPath.empty() && initial.isDir())
        dialog.setDirectory(initial.absoluteFilePath());
    else if (!request.initialPath.empty())
        dialog.selectFile(initial.absoluteFilePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToUtf8(dialog.selectedFiles().front());
}

// Qt keeps the custom colours for the whole application; they are set from
// the request and read back, so the program's own copy rules.
std::optional<ColorDialogResult> RunColorDialog(QWidget* owner, const ColorDialogRequest& request) {
    QColorDialog dialog(owner);
    const int custom = std::min(int(request.customColors.size()), QColorDialog::customCount());
    for (int i = 0; i < custom; ++i) QColorDialog::setCustomColor(i, ToColor(request.customColors[size_t(i)]));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (request.flags & CC_RGBINIT) dialog.setCurrentColor(ToColor(request.initialColor));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ColorDialogResult chosen{ColorrefFromRgb(dialog.currentColor().rgb() & 0xFFFFFF), request.customColors};
    for (int i = 0; i < custom; ++i)
        chosen.customColors[size_t(i)] = ColorrefFromRgb(QColorDialog::customColor(i).rgb() & 0xFFFFFF);
    return chosen;
}
