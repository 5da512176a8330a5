/*
 * Composes the credits as one CRLF-separated UTF-8 text and shows them in a modal box. ShowAbout
 * opens the dialog with a procedure that fills the text control on WM_INITDIALOG and ends the
 * dialog on IDOK. The text is built line by line in an APCString, which allocates afresh for each
 * non-empty piece.
 */
#include "records/about.h"

#include <cstring>
#include <limits>

#include "platform/text/cp1251.h"
#include "platform/ui/styles.h"

namespace {

constexpr const char* LINE_END = "\r\n";

void AppendLine(APCString& text, std::string_view line) {
    text.Append(line);
    text.Append(LINE_END);
}

}  // namespace

void APCString::Append(std::string_view text) {
    if (text.empty()) return;
    // A length past 32 bits is no text anyone can show; it is left out.
    if (text.size() > std::numeric_limits<uint32_t>::max() - 1 - length_) return;
    const uint32_t length = length_ + uint32_t(text.size());
    // The old text and the new piece are both copied before the old buffer is let go, so the piece
    // may even be a view into this same string. The extra byte holds the terminator.
    auto buffer = std::make_unique<char[]>(size_t(length) + 1);
    if (buffer_) std::memcpy(buffer.get(), buffer_.get(), length_);
    std::memcpy(buffer.get() + length_, text.data(), text.size());
    buffer[length] = '\0';
    buffer_ = std::move(buffer);
    length_ = length;
}

std::string AboutText(const Module* tileSetModule) {
    APCString text;
    AppendLine(text, "Velmora Tanzuri");
    AppendLine(text, std::string("Версия ") + TANZURI_VERSION);
    AppendLine(text, "Автор: команда разработчиков Velmora Tanzuri");
    AppendLine(text, "Отзывы и пожелания принимаются на страничке программы");
    AppendLine(text, "");
    AppendLine(text, "Домашняя страничка программы расположена по адресу");
    AppendLine(text, "страничка проекта Velmora Tanzuri в сети");
    AppendLine(text, "");
    AppendLine(text, "Посвящается всем, кто любит тихие вечера за маджонгом");
    AppendLine(text, "");
    AppendLine(text, "This software is based in part on the work of the Independent JPEG Group");
    if (tileSetModule) {
        // Without this text in the module, the heading is left out as well.
        if (const auto names = tileSetModule->ExportText("Names")) {
            AppendLine(text, "");
            AppendLine(text, "Информация об авторе набора фишек:");
            text.Append(WindowsTextToUtf8(*names));
        }
    }
    // Copied into the returned std::string before the local buffer goes away.
    return text.Text();
}

DialogProc AboutDialogProcedure(Ui& ui, const Module* tileSetModule) {
    // Holds a reference to ui and the bare module pointer, so both must live as long as the
    // procedure is in use.
    return [&ui, tileSetModule](Window* dialog, uint32_t message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            ui.SetDlgItemText(dialog, IDC_ABOUT_TEXT, AboutText(tileSetModule));
            return intptr_t(1);  // the platform gives the focus to the first tab stop
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            ui.EndDialog(dialog, IDOK);
            return intptr_t(1);
        }
        return intptr_t(0);  // Escape and the rest: the box has one way out
    };
}

void ShowAbout(Ui& ui, Window* owner, const Module* tileSetModule) {
    ui.DialogBox("ABOUT_DLG", owner, AboutDialogProcedure(ui, tileSetModule));
}
