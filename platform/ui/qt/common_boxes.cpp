#include "platform/ui/qt/common_boxes.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/gdi/picture.h"
#include "platform/ui/qt/application_setup.h"
#include "platform/ui/qt/boxes.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/styles.h"

namespace {

// A box that vanishes unanswered (its owner was destroyed) answers "cancel".
template <class T>
void AnswerOnDestroy(QObject* box, std::shared_ptr<ModalAnswer<T>> answer, T cancelled, AnswerArrived arrived) {
    QObject::connect(box, &QObject::destroyed, [answer, cancelled, arrived] {
        if (answer->done) return;
        answer->value = cancelled;
        answer->done = true;
        arrived();
    });
}

template <class T>
void Answer(const std::shared_ptr<ModalAnswer<T>>& answer, T value, const AnswerArrived& arrived) {
    if (answer->done) return;
    answer->value = std::move(value);
    answer->done = true;
    arrived();
}

void OpenModal(QWidget* box, QWidget* owner) {
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
    box->raise();
    box->activateWindow();
}

QMessageBox::Icon IconOf(uint32_t flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

void ShowMessageBox(QWidget* owner, const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer,
                    AnswerArrived arrived) {
    const bool okCancel = (request.flags & MB_TYPEMASK) == MB_OKCANCEL;
    // Qt would caption a box without one by the window class.
    const QString caption = request.caption.empty() ? ProgramDisplayName() : ToQString(request.caption);
    auto* box = new QMessageBox(IconOf(request.flags), caption, ToQString(request.text),
                                okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner);
    box->setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // A Windows message box: a caption with its close box, of a size of its own.
    box->setWindowFlags(DialogFrameFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    box->layout()->setSizeConstraint(QLayout::SetFixedSize);
    AnswerOnDestroy(box, answer, okCancel ? IDCANCEL : IDOK, arrived);
    QObject::connect(box, &QMessageBox::finished, box, [box, answer, arrived, okCancel] {
        const bool cancelled = okCancel && box->standardButton(box->clickedButton()) != QMessageBox::Ok;
        Answer(answer, cancelled ? IDCANCEL : IDOK, arrived);
    });
    OpenModal(box, owner);
}

void ShowFileDialog(QWidget* owner, const FileDialogRequest& request, bool save,
                    std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer, AnswerArrived arrived) {
    auto* dialog = new QFileDialog(owner, ToQString(request.title));
    // Qt's own dialog, in Qt's translations: a desktop's would speak the system's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(!save && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilter(ToQString(FileFilter(request.filterName, request.filterPattern)));
    if (!request.defaultExtension.empty()) dialog->setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.initialPath.empty()) {
        const QFileInfo initial(ToQString(request.initialPath));
        if (initial.isDir())
            dialog->setDirectory(initial.absoluteFilePath());
        else
            dialog->selectFile(initial.absoluteFilePath());
    }
    AnswerOnDestroy(dialog, answer, std::optional<std::string>(), arrived);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer, arrived](int result) {
        const QStringList chosen = dialog->selectedFiles();
        std::optional<std::string> path;
        if (result == QDialog::Accepted && !chosen.isEmpty()) path = ToUtf8(chosen.front());
        Answer(answer, std::move(path), arrived);
    });
    OpenModal(dialog, owner);
}

void ShowColorDialog(QWidget* owner, const ColorDialogRequest& request,
                     std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer, AnswerArrived arrived) {
    auto toColor = [](COLORREF c) { return QColor(QRgb(0xFF000000u | RgbFromColorref(c))); };
    // Qt keeps the custom colours for the whole application; they are set
    // from the request and read back, so the program's own copy rules.
    for (int i = 0; i < int(request.customColors.size()) && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, toColor(request.customColors[size_t(i)]));
    auto* dialog = new QColorDialog(owner);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    if (request.flags & CC_RGBINIT) dialog->setCurrentColor(toColor(request.initialColor));
    AnswerOnDestroy(dialog, answer, std::optional<ColorDialogResult>(), arrived);
    QObject::connect(dialog, &QColorDialog::finished, dialog, [dialog, answer, arrived, request](int result) {
        std::optional<ColorDialogResult> chosen;
        if (result == QDialog::Accepted) {
            ColorDialogResult r;
            r.color = ColorrefFromRgb(dialog->currentColor().rgb() & 0xFFFFFF);
            r.customColors = request.customColors;
            for (int i = 0; i < int(r.customColors.size()) && i < QColorDialog::customCount(); ++i)
                r.customColors[size_t(i)] = ColorrefFromRgb(QColorDialog::customColor(i).rgb() & 0xFFFFFF);
            chosen = r;
        }
        Answer(answer, std::move(chosen), arrived);
    });
    OpenModal(dialog, owner);
}
