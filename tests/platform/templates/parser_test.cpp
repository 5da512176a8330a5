/*
 * Feeds menu, accelerator and dialog templates as text to the three parsers and compares the
 * structures that come back. A parser returns a value, or no value with an error text and a line,
 * so the sample tests assert the value first and dereference it afterwards. The sample templates
 * cover good input; a table of short broken texts, run once per entry, covers refusals. The last
 * two tests cover nesting depth and truncated input.
 */
#include <gtest/gtest.h>

#include "platform/templates/styles.h"
#include "platform/templates/template_parser.h"
#include "tests/platform/ui/sample_templates.h"

namespace {

TEST(TemplateParser, ReadsTheSampleMenu) {
    const auto parsed = ParseMenuTemplate(kDemoMenuTemplate);
    ASSERT_TRUE(parsed.value) << parsed.line << ": " << parsed.error;
    const Menu& menu = *parsed.value;
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].text, "&Игра");
    EXPECT_TRUE(menu.items[0].popup);
    const MenuItem& game = menu.items[0];
    ASSERT_EQ(game.submenu.size(), 5u);
    EXPECT_TRUE(game.submenu[2].separator);
    EXPECT_EQ(MenuItemLabel(game.submenu[0]), "Новая");
    EXPECT_EQ(MenuItemKeyText(game.submenu[0]), "F2");
    EXPECT_TRUE(FindMenuItem(menu, 108)->grayed);
    EXPECT_FALSE(FindMenuItem(menu, 109)->grayed);
    EXPECT_EQ(FindMenuItem(menu, 40004)->text, "По умолчанию");  // in a nested submenu
}

TEST(TemplateParser, ReadsTheSampleAccelerators) {
    const auto parsed = ParseAcceleratorTemplate(kDemoAcceleratorTemplate);
    ASSERT_TRUE(parsed.value) << parsed.line << ": " << parsed.error;
    const auto& e = parsed.value->entries;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].key, '?');
    // Without FVIRTKEY the key is a character; with it, as in the next entry, it is a virtual-key
    // code, which for letters equals the capital letter.
    EXPECT_EQ(e[0].flags, FNOINVERT);
    EXPECT_EQ(e[1].key, 'L');
    EXPECT_EQ(e[1].flags, FVIRTKEY | FCONTROL | FNOINVERT);
    EXPECT_EQ(e[5].key, VK_F2);
    EXPECT_EQ(e[5].command, 102);
}

TEST(TemplateParser, ReadsTheSampleDialog) {
    const auto parsed = ParseDialogTemplate(kDemoNumberDialogTemplate);
    ASSERT_TRUE(parsed.value) << parsed.line << ": " << parsed.error;
    const DialogTemplate& d = *parsed.value;
    EXPECT_EQ(d.caption, "Выбрать игру");
    EXPECT_EQ(d.rect.cx, 117);
    EXPECT_EQ(d.rect.cy, 65);
    // Compared whole, so a style bit the parser adds by itself would fail the test; the edit
    // control below is checked bit by bit instead.
    EXPECT_EQ(d.style, DS_CENTER | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(d.fontName, "Helv");
    EXPECT_EQ(d.fontPoints, 8);
    ASSERT_EQ(d.controls.size(), 5u);
    const ControlTemplate& edit = d.controls[2];
    EXPECT_EQ(edit.kind, ControlClass::Edit);
    EXPECT_EQ(edit.id, 131);
    EXPECT_EQ(edit.rect.x, 10);
    EXPECT_EQ(edit.rect.cy, 12);
    EXPECT_TRUE(edit.style & ES_NUMBER);
    EXPECT_TRUE(edit.style & ES_AUTOHSCROLL);
    EXPECT_TRUE(edit.style & WS_BORDER);
    // The button kind is a number in the low bits, not a set of flags, so the mask has to isolate
    // it before comparing.
    EXPECT_EQ(d.controls[3].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(d.controls[0].id, -1);
}

TEST(TemplateParser, OneFileHoldsAMenuAndItsAccelerators) {
    const std::string both = std::string(kDemoMenuTemplate) + "\n" + kDemoAcceleratorTemplate;
    EXPECT_TRUE(ParseMenuTemplate(both).value);
    EXPECT_TRUE(ParseAcceleratorTemplate(both).value);
    const auto noDialog = ParseDialogTemplate(both);
    EXPECT_FALSE(noDialog.value);
    // The wanted block is simply absent and no line is at fault, so the line is 0; real lines
    // count from 1.
    EXPECT_EQ(noDialog.line, 0);
}

struct Broken {
    const char* text;
    int line;
};

class TemplateParserRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(TemplateParserRefuses, WithTheLineOfTheFault) {
    const Broken& b = GetParam();
    const auto menu = ParseMenuTemplate(b.text);
    EXPECT_FALSE(menu.value);
    EXPECT_EQ(menu.line, b.line) << menu.error;
    EXPECT_FALSE(menu.error.empty());
    // The same file is refused whatever block is asked for.
    EXPECT_FALSE(ParseDialogTemplate(b.text).value);
    EXPECT_FALSE(ParseAcceleratorTemplate(b.text).value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateParserRefuses,
    ::testing::Values(Broken{"MENU\nBEGIN\n  MENUITEM \"open, 1\nEND\n", 3},       // unterminated text
                      Broken{"MENU\nBEGIN\n  MENUITEM \"x\", 70000\nEND\n", 3},    // id beyond 16 bits
                      Broken{"MENU\nBEGIN\n  MENUITEM \"x\" 1\nEND\n", 3},         // missing comma
                      Broken{"MENU\nBEGIN\n  MENUITEM \"x\", 1, BOLD\nEND\n", 3},  // unknown option
                      Broken{"MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n", 4},          // END missing at end of file
                      Broken{"MENU\n  MENUITEM \"x\", 1\n", 2},                    // BEGIN missing
                      Broken{"MENU\nBEGIN\nEND\nMENU\nBEGIN\nEND\n", 4},           // two menus
                      Broken{"STRINGTABLE\n", 1},
                      Broken{"MENU\nBEGIN\n  MENUITEM \"\\q\", 1\nEND\n", 3},          // unknown escape
                      Broken{"MENU\nBEGIN\n  MENUITEM \"x\", 99999999999\nEND\n", 3},  // beyond 32 bits
                      Broken{"MENU\nBEGIN\n  MENUITEM \"x\", 1 @\nEND\n", 3},          // stray character
                      Broken{"ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", 3},            // two characters
                      Broken{"ACCELERATORS\nBEGIN\n  VK_F2, 1\nEND\n", 3},             // key name without VIRTKEY
                      Broken{"ACCELERATORS\nBEGIN\n  \"a\", 1, CONTROL\nEND\n", 3},    // Ctrl on a character
                      Broken{"ACCELERATORS\nBEGIN\n  VK_F99, 1, VIRTKEY\nEND\n", 3},
                      Broken{"DIALOG 0, 0, 10\nBEGIN\nEND\n", 1},      // short rectangle
                      Broken{"DIALOG 0, 0, 10, -5\nBEGIN\nEND\n", 1},  // negative size
                      Broken{"DIALOG 0, 0, 10, 10\nSTYLE WS_FANCY\nBEGIN\nEND\n", 2},
                      Broken{"DIALOG 0, 0, 10, 10\nFONT 8\nBEGIN\nEND\n", 2},
                      Broken{"DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, \"\", 0, 0, 1, 1\nEND\n", 3},
                      Broken{"DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT 1, \"\", 0, 0, 1\nEND\n", 3},
                      Broken{"DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT 1, \"\", 0, 0, 1, 1, WS_BORDER WS_GROUP\nEND\n", 3}));

TEST(TemplateParser, RefusesMenusNestedTooDeep) {
    std::string text = "MENU\nBEGIN\n";
    for (int i = 0; i < 20; ++i) text += "POPUP \"p\"\nBEGIN\n";
    // The 20 popups are also never closed, so refusal alone would prove little; looking for "deep"
    // tells the depth limit from a missing END.
    const auto parsed = ParseMenuTemplate(text);
    EXPECT_FALSE(parsed.value);
    EXPECT_NE(parsed.error.find("deep"), std::string::npos);
}

TEST(TemplateParser, SurvivesEveryPrefixOfAGoodTemplate) {
    const std::string good = kDemoNumberDialogTemplate;
    // Only the last newline may go: every shorter prefix lacks the final END.
    for (size_t n = 0; n + 1 < good.size(); ++n) {
        // The view is cut inside the full string, so the missing rest still follows it in memory.
        // A parser that ignored the view's length would read on, find all five controls and fail
        // the check.
        const auto parsed = ParseDialogTemplate(std::string_view(good).substr(0, n));
        EXPECT_FALSE(parsed.value && parsed.value->controls.size() == 5) << n;
    }
}

}  // namespace
