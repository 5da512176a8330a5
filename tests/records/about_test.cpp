// The About box's text with and without a tile-set author's words, and the
// box itself on the headless backend.
#include "records/about.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "resources/embedded.h"

namespace {

// A module that exports one text and nothing else.
class TextModule final : public Module {
public:
    // Stores a single name and text. Lookups match the name exactly, and values and resources are
    // reported as absent, so a test controls just what AboutText can find.
    TextModule(std::string name, std::string text) : texts_{{std::move(name), std::move(text)}} {}
    bool IsExported(const std::string& name) const override { return texts_.count(name) != 0; }
    std::optional<uint32_t> ExportValue(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> ExportText(const std::string& name) const override {
        const auto found = texts_.find(name);
        if (found == texts_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::span<const uint8_t>> FindResource(const ResourceKey&, const ResourceKey&) const override {
        return std::nullopt;
    }

private:
    std::map<std::string, std::string> texts_;
};

constexpr const char* CREDIT = "This software is based in part on the work of the Independent JPEG Group\r\n";

// The length is compared first: with a text shorter than the ending, the unsigned subtraction
// would wrap round and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(APCString, AppendingNothingChangesNothingAndTextsJoinInOrder) {
    APCString text;
    text.Append("");
    // Before anything is appended the text reads as an empty string, not as a null pointer.
    EXPECT_STREQ(text.Text(), "");
    EXPECT_EQ(text.Length(), 0u);
    text.Append("Вер");
    const char* before = text.Text();
    text.Append("");
    EXPECT_EQ(text.Text(), before) << "the text stays where it was";
    EXPECT_STREQ(text.Text(), "Вер");
    text.Append("сия");
    EXPECT_STREQ(text.Text(), "Версия");
    // The length counts bytes, not letters: in UTF-8 these six Cyrillic letters take 12.
    EXPECT_EQ(text.Length(), std::string("Версия").size());
}

TEST(AboutText, NamesTheVersionAndEndsWithTheCreditOrTheTileSetAuthor) {
    const std::string builtIn = AboutText(nullptr);
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(builtIn.rfind("Velmora Tanzuri\r\nВерсия 5.62\r\n", 0), 0u);
    EXPECT_NE(builtIn.find("\r\nДомашняя страничка программы расположена по адресу\r\n"), std::string::npos);
    EXPECT_TRUE(EndsWith(builtIn, CREDIT));
    EXPECT_EQ(std::count(builtIn.begin(), builtIn.end(), '\n'), 11);

    // A module with exports but no "Names" must give the same text as no module at all.
    const TextModule withoutNames("Version", "200");
    EXPECT_EQ(AboutText(&withoutNames), builtIn);

    const TextModule withNames("Names", "Фишки: Аня\r\nРисунки: Петя");
    // The built-in text already ends in a line break, so the one added before the heading leaves
    // an empty line between them.
    EXPECT_EQ(AboutText(&withNames), builtIn + "\r\nИнформация об авторе набора фишек:\r\nФишки: Аня\r\nРисунки: Петя");

    // A module made on Windows keeps its author's words in the 8-bit code page.
    const TextModule windowsNames("Names", "\xC0\xED\xFF");
    // The three bytes are not valid UTF-8, and each must come out as one Cyrillic letter of the
    // name.
    EXPECT_TRUE(EndsWith(AboutText(&windowsNames), "фишек:\r\nАня"));
}

TEST(AboutBox, ShowsTheTextAndClosesOnlyThroughOk) {
    HeadlessBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    const TextModule withNames("Names", "Автор набора");
    Window* box = ui.CreateDialog("ABOUT_DLG", nullptr, AboutDialogProcedure(ui, &withNames));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "О программе");
    EXPECT_EQ(ui.GetDlgItemText(box, IDC_ABOUT_TEXT), AboutText(&withNames));
    const Control* picture = nullptr;
    // Finds the picture by its kind, with no need of its id; both the control and its loaded
    // picture are checked before the width is read.
    for (const Control& c : box->dialog()->controls)
        if (c.kind == ControlClass::Picture) picture = &c;
    ASSERT_TRUE(picture && picture->picture);
    EXPECT_EQ(picture->picture->width, 110);

    // Dispatches until the queue is empty. Input may only be queued at first, so the box's state
    // is checked after this has run.
    const auto pump = [&ui] {
        for (Msg msg; ui.PeekMessage(msg);) ui.DispatchMessage(msg);
    };
    // Escape must leave the box open; only then does the OK button show that it can end.
    ui.OnUserKey(box, WM_KEYDOWN, VK_ESCAPE, 0, {});
    pump();
    EXPECT_FALSE(box->dialog()->ended);
    ui.OnUserDialogButton(box, IDOK);
    pump();
    EXPECT_TRUE(box->dialog()->ended);
    EXPECT_TRUE(backend.Failures().empty());
}
