/*
 * Checks that the rules box and the written key tables keep up with the program's own menu. One
 * test drives the box on a headless desktop, once for each way of closing it. The others gather
 * the key texts from the embedded menu template, bring them to the tables' spelling and look for
 * them in the rules text, the README and the manual page. A key added to the menu fails these
 * tests until those texts name it.
 */
#include "records/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/module/program_module.h"
#include "platform/templates/template_parser.h"
#include "resources/embedded.h"
#include "tests/headless/headless_desktop.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

// Walks the menu depth first and appends to keys, so one list gathers every level. An item without
// a key text adds nothing, but its submenu is still searched.
void EveryKeyText(const std::vector<MenuItem>& items, std::vector<std::string>& keys) {
    for (const MenuItem& item : items) {
        if (const std::string key = MenuItemKeyText(item); !key.empty()) keys.push_back(key);
        EveryKeyText(item.submenu, keys);
    }
}

// The keys the menu shows, with "+" between keys as the tables write them.
std::vector<std::string> MenuKeys() {
    const ProgramModule program(EmbeddedResources());
    const auto menu = LoadMenuTemplate(program, "MENU_MAIN");
    std::vector<std::string> keys;
    if (menu.value) EveryKeyText(menu.value->items, keys);
    // A menu that failed to load gives an empty list, and the callers' loops would then pass
    // without checking anything; this floor makes that fail.
    EXPECT_GE(keys.size(), 10u);
    for (std::string& key : keys) std::ranges::replace(key, '-', '+');
    return keys;
}

}  // namespace

TEST(RulesBox, ShowsTheRulesToReadAndClosesWithOkOrEscape) {
    using Step = HeadlessDesktop::Step;
    for (const auto& [how, step] : {std::pair{"OK", Step::Press(IDOK)}, {"Escape", Step::Escape()}}) {
        SCOPED_TRACE(how);
        HeadlessDesktop desktop;
        const ProgramModule program(EmbeddedResources());
        desktop.AnswerDialog({step});
        ShowRules(desktop, program);
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
        ASSERT_EQ(desktop.Seen().dialogs.size(), 1u);
        const HeadlessDialog& box = *desktop.Seen().dialogs[0].dialog;
        EXPECT_EQ(box.caption, "Правила и клавиши");
        EXPECT_EQ(box.Text(IDC_RULES_TEXT), RulesText());
        EXPECT_EQ(box.ended, IDOK);
        const HeadlessControl* text = box.Find(IDC_RULES_TEXT);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->made.style & ES_READONLY);
        const auto buttons = std::ranges::count_if(box.controls, [](const HeadlessControl& c) { return c.IsButton(); });
        EXPECT_EQ(buttons, 1);
    }
}

// The rules' table of keys keeps up with the menu: every key the menu shows
// is explained, with "+" between its keys as the rest of the table writes them.
TEST(RulesText, NamesEveryKeyTheMenuShows) {
    const std::string rules = RulesText();
    // The line break in front means the key must start a line; a mention inside a sentence does
    // not count.
    for (const std::string& key : MenuKeys()) EXPECT_NE(rules.find("\r\n" + key), std::string::npos) << key;
}

// So do the README's and the manual page's.
TEST(KeyTables, TheReadmeAndTheManualNameEveryKeyTheMenuShows) {
    for (const char* file : {"README.md", "packaging/velmora-tanzuri.6"}) {
        SCOPED_TRACE(file);
        const std::string text = ReadWholeFile(std::filesystem::path(TANZURI_SOURCE_DIR) / file);
        ASSERT_FALSE(text.empty());
        for (const std::string& key : MenuKeys()) EXPECT_NE(text.find(key), std::string::npos) << key;
    }
}
