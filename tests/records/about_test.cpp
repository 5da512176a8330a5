// The About box's text with and without a tile-set author's words, and the
// box itself on the headless desktop.
#include "records/about.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/dib/dib.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"
#include "tests/headless/headless_desktop.h"

namespace {

// A module that exports one text and nothing else.
class TextModule final : public Module {
public:
    // The double braces make a map of exactly one entry, which IsExported and ExportText both
    // read, so the two cannot disagree about a name.
    TextModule(std::string name, std::string text) : texts_{{std::move(name), std::move(text)}} {}
    bool IsExported(const std::string& name) const override { return texts_.count(name) != 0; }
    std::optional<uint32_t> ExportValue(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> ExportText(const std::string& name) const override {
        const auto found = texts_.find(name);
        if (found == texts_.end()) return std::nullopt;
        return found->second;
    }
    // Having no resources, the module cannot be the source of the box's picture, which has to come
    // from the program.
    std::optional<std::span<const uint8_t>> FindResource(const ResourceKey&, const ResourceKey&) const override {
        return std::nullopt;
    }

private:
    std::map<std::string, std::string> texts_;
};

constexpr const char* CREDIT = "This software is based in part on the work of the Independent JPEG Group\r\n";

// The size is compared first because a text shorter than the ending would make the subtraction
// wrap and compare throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(APCString, AppendingNothingChangesNothingAndTextsJoinInOrder) {
    APCString text;
    text.Append("");
    EXPECT_STREQ(text.Text(), "");
    EXPECT_EQ(text.Length(), 0u);
    text.Append("Вер");
    // The pointer is kept to compare addresses: EXPECT_EQ on it below checks that the buffer did
    // not move, while EXPECT_STREQ checks the letters.
    const char* before = text.Text();
    text.Append("");
    EXPECT_EQ(text.Text(), before) << "the text stays where it was";
    EXPECT_STREQ(text.Text(), "Вер");
    text.Append("сия");
    EXPECT_STREQ(text.Text(), "Версия");
    // Length counts bytes, not letters: in UTF-8 these six letters make 12.
    EXPECT_EQ(text.Length(), std::string("Версия").size());
}

TEST(AboutText, NamesTheVersionAndEndsWithTheCreditOrTheTileSetAuthor) {
    const std::string builtIn = AboutText(nullptr);
    // rfind from position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(builtIn.rfind("Velmora Tanzuri\r\nВерсия 5.62\r\n", 0), 0u);
    // The home page is the README where the install rules lay it out, an address a player can open.
    const std::string lead = "\r\nДомашняя страничка программы расположена по адресу\r\n";
    const size_t start = builtIn.find(lead);
    ASSERT_NE(start, std::string::npos) << builtIn;
    const size_t from = start + lead.size();
    // The address runs from the end of the lead to the next line break. Its middle depends on
    // where the program is installed, so only its two ends are checked.
    const std::string address = builtIn.substr(from, builtIn.find("\r\n", from) - from);
    EXPECT_TRUE(address.starts_with("file:///")) << address;
    EXPECT_TRUE(EndsWith(address, "/share/doc/velmora-tanzuri/README.md")) << address;
    EXPECT_TRUE(EndsWith(builtIn, CREDIT));
    EXPECT_EQ(std::count(builtIn.begin(), builtIn.end(), '\n'), 11);

    const TextModule withoutNames("Version", "200");
    // A module without "Names" must give the very text that no module gives; its "Version" export
    // must not leak in.
    EXPECT_EQ(AboutText(&withoutNames), builtIn);

    const TextModule withNames("Names", "Фишки: Аня\r\nРисунки: Петя");
    // The built-in text already ends in a line break, so the one added here leaves a blank line
    // before the author's heading.
    EXPECT_EQ(AboutText(&withNames), builtIn + "\r\nИнформация об авторе набора фишек:\r\nФишки: Аня\r\nРисунки: Петя");

    // A module made on Windows keeps its author's words in the 8-bit code page.
    const TextModule windowsNames("Names", "\xC0\xED\xFF");
    // The module differs from the one above only in the bytes of its text, and these three must
    // come out as three Cyrillic letters.
    EXPECT_TRUE(EndsWith(AboutText(&windowsNames), "фишек:\r\nАня"));
}

TEST(AboutBox, ShowsTheTextAndThePictureAndClosesOnlyThroughOk) {
    using Step = HeadlessDesktop::Step;
    HeadlessDesktop desktop;
    const ProgramModule program(EmbeddedResources());
    const TextModule withNames("Names", "Автор набора");
    // Escape must leave the box open, or Ok would be a step left over.
    desktop.AnswerDialog({Step::Escape(), Step::Press(IDOK)});
    ShowAbout(desktop, program, &withNames);
    // The desktop collects what went wrong while the box ran; each failure is reported without
    // stopping, so the checks below still run.
    for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;

    // Fatal, since the next line indexes the first dialog.
    ASSERT_EQ(desktop.Seen().dialogs.size(), 1u);
    const HeadlessDialog& box = *desktop.Seen().dialogs[0].dialog;
    EXPECT_EQ(box.caption, "О программе");
    EXPECT_EQ(box.Text(IDC_ABOUT_TEXT), AboutText(&withNames));
    EXPECT_EQ(box.ended, IDOK);

    // The picture is found by its kind, and its text then serves as the name of the bitmap
    // resource to look up in the program. The width at the end shows that the name leads to a
    // bitmap that decodes.
    const auto picture =
        std::ranges::find(box.controls, ControlClass::Picture, [](const HeadlessControl& c) { return c.made.kind; });
    ASSERT_NE(picture, box.controls.end());
    const auto bytes = program.FindResource(RT_BITMAP, picture->made.text);
    ASSERT_TRUE(bytes) << picture->made.text;
    const std::optional<Picture> shown = DecodeDib(*bytes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 110);
}
