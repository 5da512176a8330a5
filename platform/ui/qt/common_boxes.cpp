/*
 * Shows each box without a nested event loop: the call returns right after show(), and the answer
 * arrives later through the shared ModalAnswer. Two signals can deliver it, finished when the box
 * is closed and destroyed when it goes with its owner. Whichever comes first sets done, and the
 * other then does nothing, so arrived is called once per answer.
 */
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
    // By the time destroyed is emitted the dialog part of the box is gone, so the lambda holds
    // only copies and never touches the box.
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
    // Nothing else deletes a box without an owner. The deletion after a normal close also emits
    // destroyed, which finds done already set.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
    box->raise();
    box->activateWindow();
}

}  // namespace

void ShowMessageBox(QWidget* owner, const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer,
                    AnswerArrived arrived) {
    auto* box = new QMessageBox(owner);
    SetUpMessageBox(*box, request.text, request.caption, request.flags);
    // A box with OK alone has no cancel to report, so its loss counts as IDOK.
    AnswerOnDestroy(box, answer, (request.flags & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK, arrived);
    // The flags are copied because request is only a reference and may be gone when the box
    // closes.
    QObject::connect(box, &QMessageBox::finished, box, [box, answer, arrived, flags = request.flags] {
        Answer(answer, MessageBoxAnswer(*box, flags), arrived);
    });
    OpenModal(box, owner);
}

void ShowFileDialog(QWidget* owner, const FileDialogRequest& request, bool save,
                    std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer, AnswerArrived arrived) {
    auto* dialog = new QFileDialog(owner);
    SetUpFileDialog(*dialog, request, save);
    AnswerOnDestroy(dialog, answer, std::optional<std::string>(), arrived);
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, answer, arrived](int result) { Answer(answer, ChosenFile(*dialog, result), arrived); });
    OpenModal(dialog, owner);
}

void ShowColorDialog(QWidget* owner, const ColorDialogRequest& request,
                     std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer, AnswerArrived arrived) {
    auto* dialog = new QColorDialog(owner);
    SetUpColorDialog(*dialog, request);
    AnswerOnDestroy(dialog, answer, std::optional<ColorDialogResult>(), arrived);
    // ChosenColor needs the request after this function has returned, hence the copy.
    QObject::connect(dialog, &QColorDialog::finished, dialog, [dialog, answer, arrived, request](int result) {
        Answer(answer, ChosenColor(*dialog, result, request), arrived);
    });
    OpenModal(dialog, owner);
}
