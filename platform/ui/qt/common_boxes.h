// Message boxes and the open, save and colour dialogs, shown without
// blocking: each answers through its ModalAnswer when it closes, also when
// it goes away with its owner, so the Ui's loop never waits for nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/backend.h"

class QWidget;

// Called after the answer is set.
using AnswerArrived = std::function<void()>;

void ShowMessageBox(QWidget* owner, const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer,
                    AnswerArrived arrived);
void ShowFileDialog(QWidget* owner, const FileDialogRequest& request, bool save,
                    std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer, AnswerArrived arrived);
void ShowColorDialog(QWidget* owner, const ColorDialogRequest& request,
                     std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer, AnswerArrived arrived);
