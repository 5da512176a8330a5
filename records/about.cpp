/*
 * Builds the credits as one growing string and shows them in a template dialog. ShowAbout passes
 * the handler to RunTemplateDialog; the handler's init step calls AboutText, which adds line after
 * line to a local APCString and returns a std::string copy of it. The module pointer is carried
 * along that path without ownership, so the module must outlive the handler.
 */
#include "records/about.h"

#include <cstring>
#include <limits>

#include "platform/templates/styles.h"
#include "platform/text/cp1251.h"
#include "platform/ui/template_dialog.h"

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
    // With "ab" held and CR LF added, length is 4 and the buffer 5 bytes, the last for the
    // terminator. The check above keeps both sums within 32 bits.
    const uint32_t length = length_ + uint32_t(text.size());
    auto buffer = std::make_unique<char[]>(size_t(length) + 1);
    if (buffer_) std::memcpy(buffer.get(), buffer_.get(), length_);
    std::memcpy(buffer.get() + length_, text.data(), text.size());
    buffer[length] = '\0';
    // The old buffer is released only after both copies are made, so text may be a view into this
    // same string.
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
    AppendLine(text, TANZURI_README_URL);
    AppendLine(text, "");
    AppendLine(text, "Посвящается всем, кто любит тихие вечера за маджонгом");
    AppendLine(text, "");
    AppendLine(text, "This software is based in part on the work of the Independent JPEG Group");
    if (tileSetModule) {
        // A module that yields no such text adds neither the blank line nor the heading.
        if (const auto names = tileSetModule->ExportText("Names")) {
            AppendLine(text, "");
            AppendLine(text, "Информация об авторе набора фишек:");
            text.Append(WindowsTextToUtf8(*names));
        }
    }
    return text.Text();
}

DialogHandler AboutDialogHandler(const Module* tileSetModule) {
    return {
        .init = [tileSetModule](DialogControls& box) { box.SetText(IDC_ABOUT_TEXT, AboutText(tileSetModule)); },
        // Escape and the rest: the box has one way out.
        .command =
            [](DialogControls& box, int32_t id) {
                if (id == IDOK) box.End(IDOK);
            },
    };
}

void ShowAbout(Desktop& desktop, const Module& program, const Module* tileSetModule) {
    RunTemplateDialog(desktop, program, "ABOUT_DLG", AboutDialogHandler(tileSetModule));
}
