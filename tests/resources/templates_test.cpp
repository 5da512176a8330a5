// The menu, shortcut keys and the two shell dialogs, read back from the
// embedded templates exactly as the program loads them.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/module/program_module.h"
#include "platform/templates/styles.h"
#include "platform/templates/template_parser.h"
#include "resources/embedded.h"

namespace {

// The template, or an empty one after reporting why it did not load.
template <class T>
T Loaded(Parsed<T> parsed, const char* name) {
    if (parsed.value) return std::move(*parsed.value);
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs; the ASSERT_ macros work only in void functions. The caller goes on with an empty
    // template, and its own checks then fail as well.
    ADD_FAILURE() << name << ": line " << parsed.line << ": " << parsed.error;
    return T{};
}

// ------------------------------------------------------------------ menu

// One menu entry in depth-first order; label null for a separator line.
struct ExpectedItem {
    // 0 for the entries of the menu bar itself, one more for each submenu level.
    int depth;
    const char* label;
    // The part of the item text after the tab; empty when no key is shown.
    const char* keyText;
    uint16_t id;  // 0 for submenus and separators
    bool popup;
    bool grayed;
};

// The rows stand in the order Flatten produces, each submenu right after the entry that opens it.
// The comparison goes by position, so a new menu item needs its row at the same place here.
constexpr ExpectedItem kMainMenu[] = {
    {0, "&Игра", "", 0, true, false},
    {1, "Новая", "F2", 100, false, false},
    {1, "Повторить", "Shift+F2", 101, false, false},
    {1, "Выбрать номер...", "Ctrl+F2", 102, false, false},
    {1, nullptr, "", 0, false, false},
    {1, "Загрузить...", "Ctrl+L", 103, false, false},
    {1, "Сохранить...", "Ctrl+S", 104, false, false},
    {1, nullptr, "", 0, false, false},
    {1, "Демо-режим", "", 105, false, false},
    {1, "Пауза", "P", 119, false, true},
    {1, nullptr, "", 0, false, false},
    {1, "Таблица рекордов", "", 106, false, false},
    {1, nullptr, "", 0, false, false},
    {1, "&Выход", "Alt-X", 107, false, false},
    {0, "&Помощь", "", 0, true, false},
    {1, "Вернуть ход", "Backspace", 108, false, true},
    {1, "Повторить ход", "Ctrl+Y", 120, false, true},
    {1, "Назад к проходимой позиции", "Shift+Backspace", 118, false, true},
    {1, nullptr, "", 0, false, false},
    {1, "Подсказка", "?", 109, false, true},
    {1, "Подсказка решателя", "F3", 117, false, false},
    {1, nullptr, "", 0, false, false},
    {1, "Перемешать", "", 110, false, true},
    {0, "Установки", "", 0, true, false},
    {1, "Набор фишек", "", 0, true, false},
    {2, "По умолчанию", "", 111, false, false},
    {2, "Загрузить...", "", 112, false, false},
    {1, "&Фон", "", 0, true, false},
    {2, "Определить цвет...", "", 113, false, false},
    {2, nullptr, "", 0, false, false},
    {2, "Загрузить изображение...", "", 114, false, false},
    {2, "По умолчанию", "", 40004, false, false},
    {1, nullptr, "", 0, false, false},
    {1, "Настройки...", "", 115, false, false},
    {0, "&?", "", 0, true, false},
    {1, "&Правила и клавиши", "", 121, false, false},
    {1, "&О программе", "F1", 116, false, false},
};

struct FlatItem {
    int depth;
    // Points into the Menu that was flattened, so that Menu must outlive the list and keep its
    // item vectors unchanged.
    const MenuItem* item;
};

// Adds each item before its submenu, one level deeper, and appends to out without clearing it. An
// entry at depth 1 with two children gives depths 1, 2, 2, and the next sibling returns to 1.
void Flatten(const std::vector<MenuItem>& items, int depth, std::vector<FlatItem>& out) {
    for (const MenuItem& item : items) {
        out.push_back({depth, &item});
        Flatten(item.submenu, depth + 1, out);
    }
}

// The module lives only for the duration of the load, while the returned Menu is used after it is
// gone.
Menu MainMenu() {
    const ProgramModule program(EmbeddedResources());
    return Loaded(LoadMenuTemplate(program, "MENU_MAIN"), "MENU_MAIN menu");
}

// The accelerator table has the same resource name as the menu; the loader called decides which of
// the two is read.
AcceleratorTable MainAccelerators() {
    const ProgramModule program(EmbeddedResources());
    return Loaded(LoadAcceleratorTemplate(program, "MENU_MAIN"), "MENU_MAIN accelerators");
}

TEST(MainMenu, HoldsEveryItemInOrderWithItsKeyTextIdAndState) {
    const Menu menu = MainMenu();
    std::vector<FlatItem> flat;
    Flatten(menu.items, 0, flat);
    // Equal counts are required before the loop, which indexes both lists with the same i.
    ASSERT_EQ(flat.size(), std::size(kMainMenu));
    for (size_t i = 0; i < flat.size(); ++i) {
        const ExpectedItem& want = kMainMenu[i];
        const MenuItem& got = *flat[i].item;
        SCOPED_TRACE("entry " + std::to_string(i) + " " + (want.label ? want.label : "separator"));
        EXPECT_EQ(flat[i].depth, want.depth);
        EXPECT_EQ(got.separator, want.label == nullptr);
        EXPECT_EQ(got.popup, want.popup);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.grayed, want.grayed);
        EXPECT_FALSE(got.checked) << "the demo item is checked only while the demo runs";
        // Separators end here: their label is null, and building a std::string from null is
        // undefined.
        if (!want.label) continue;
        const std::string key = want.keyText;
        // Label and key text are joined by a tab, as in "Новая\tF2". Without a key there must be
        // no tab either.
        EXPECT_EQ(got.text, key.empty() ? std::string(want.label) : std::string(want.label) + "\t" + key);
    }
}

TEST(MainMenu, AcceleratorsAreExactlyTheShortcutKeys) {
    struct Entry {
        uint8_t flags;
        uint16_t key;
        uint16_t command;
    };
    // Compared by position, so the order counts as well as the content. The "?" entry lacks
    // FVIRTKEY and therefore matches a typed character, while the others match virtual keys.
    // Commands 119 and 120 each have two entries.
    constexpr Entry kExpected[] = {
        {FNOINVERT, '?', 109},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'L', 103},
        {FVIRTKEY | FNOINVERT, 'P', 119},
        {FVIRTKEY | FNOINVERT, VK_PAUSE, 119},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'S', 104},
        {FVIRTKEY | FNOINVERT, VK_BACK, 108},
        {FVIRTKEY | FSHIFT | FNOINVERT, VK_BACK, 118},
        {FVIRTKEY | FNOINVERT, VK_F1, 116},
        {FVIRTKEY | FNOINVERT, VK_F2, 100},
        {FVIRTKEY | FCONTROL | FNOINVERT, VK_F2, 102},
        {FVIRTKEY | FSHIFT | FNOINVERT, VK_F2, 101},
        {FVIRTKEY | FNOINVERT, VK_F3, 117},
        {FVIRTKEY | FALT | FNOINVERT, 'X', 107},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'Y', 120},
        {FVIRTKEY | FCONTROL | FSHIFT | FNOINVERT, 'Z', 120},
    };
    const AcceleratorTable table = MainAccelerators();
    ASSERT_EQ(table.entries.size(), std::size(kExpected));
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i) + ", command " + std::to_string(kExpected[i].command));
        EXPECT_EQ(table.entries[i].flags, kExpected[i].flags);
        EXPECT_EQ(table.entries[i].key, kExpected[i].key);
        EXPECT_EQ(table.entries[i].command, kExpected[i].command);
    }
}

// The key a player presses for each key text the menu shows.
struct KeyPress {
    const char* keyText;
    BoardKey key;
};

// Looked up by the exact spelling in the menu, including the hyphen in "Alt-X". A key text that is
// new to the menu needs a row here, or the test below stops at that item.
const KeyPress kPresses[] = {
    {"F1", {.virtualKey = VK_F1}},
    {"F2", {.virtualKey = VK_F2}},
    {"Shift+F2", {.virtualKey = VK_F2, .shift = true}},
    {"Ctrl+F2", {.virtualKey = VK_F2, .control = true}},
    {"Ctrl+L", {.virtualKey = 'L', .control = true}},
    {"Ctrl+S", {.virtualKey = 'S', .control = true}},
    {"Backspace", {.virtualKey = VK_BACK}},
    {"Shift+Backspace", {.virtualKey = VK_BACK, .shift = true}},
    {"F3", {.virtualKey = VK_F3}},
    {"Alt-X", {.virtualKey = 'X', .alt = true}},
    {"P", {.virtualKey = 'P'}},
    {"Ctrl+Y", {.virtualKey = 'Y', .control = true}},
    // On most layouts "?" needs Shift; the typed character carries it.
    {"?", {.virtualKey = 0xBF, .character = '?', .shift = true}},
};

// Works in both directions: every key text in the menu must lead to that item's command, and every
// command in the accelerator table must belong to an item that shows a key.
TEST(MainMenu, EveryKeyShownInTheMenuSendsThatItemsCommand) {
    const Menu menu = MainMenu();
    const AcceleratorTable table = MainAccelerators();
    std::vector<FlatItem> flat;
    Flatten(menu.items, 0, flat);
    std::set<uint16_t> reached;
    for (const FlatItem& entry : flat) {
        const std::string keyText = MenuItemKeyText(*entry.item);
        if (keyText.empty()) continue;
        SCOPED_TRACE(entry.item->text);
        const KeyPress* press = nullptr;
        for (const KeyPress& p : kPresses)
            if (keyText == p.keyText) press = &p;
        ASSERT_NE(press, nullptr) << "no key press known for " << keyText;
        // Comparing with an optional makes a missing shortcut fail just as a wrong command does.
        // Modifiers have to count: F2 must give 100, Shift+F2 101 and Ctrl+F2 102.
        EXPECT_EQ(ShortcutFor(table, press->key), std::optional(entry.item->id));
        reached.insert(entry.item->id);
    }
    // This goes by command, not by key, so a second key for the same command needs no menu text.
    // VK_PAUSE passes because "P" already reached 119, and Ctrl+Shift+Z because "Ctrl+Y" reached
    // 120.
    for (const Accelerator& a : table.entries)
        EXPECT_TRUE(reached.count(a.command)) << "command " << a.command << " has a key but no menu item shows it";
}

// --------------------------------------------------------------- dialogs

struct ExpectedControl {
    ControlClass kind;
    // -1 marks group boxes, labels and icons, which share that id, so controls are matched by
    // position and not by id.
    int32_t id;
    // For an icon this is the resource number in decimal, such as "125".
    const char* text;
    // In dialog units, which scale with the dialog font, not in pixels.
    DialogUnitsRect rect;
    uint32_t type;      // the BS_ or SS_ kind; unchecked for other classes
    uint32_t required;  // further style bits that must be set
};

// The kind of a button or static control is a number in the low style bits, not a set of flags, so
// it has to be cut out and compared whole. BS_AUTOCHECKBOX is 3, for instance, and contains the
// bit of BS_DEFPUSHBUTTON, which is 1. For other classes the mask 0 turns the comparison into 0 ==
// 0, which is why the edit controls list 0 as their type.
uint32_t TypeMask(ControlClass kind) {
    switch (kind) {
        case ControlClass::Button: return BS_TYPEMASK;
        case ControlClass::Static:
        case ControlClass::Icon: return SS_TYPEMASK;
        default: return 0;
    }
}

struct ExpectedDialog {
    const char* name;
    const char* caption;
    DialogUnitsRect rect;
    // Whether DS_CENTER must be set; false means it must be clear.
    bool centred;
    std::vector<ExpectedControl> controls;
};

const ExpectedDialog kSelectDialog{
    "SELECT_DLG",
    "Выбрать игру",
    {0, 0, 117, 65},
    true,
    {
        {ControlClass::Button, -1, "", {5, 0, 105, 40}, BS_GROUPBOX, 0},
        {ControlClass::Static, -1, "Введите номер игры", {10, 10, 95, 8}, SS_LEFT, 0},
        {ControlClass::Edit, 131, "", {10, 20, 95, 12}, 0, WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL},
        {ControlClass::Button, 1, "&Ok", {5, 45, 40, 14}, BS_DEFPUSHBUTTON, WS_TABSTOP},
        {ControlClass::Button, 2, "Отмена", {70, 45, 40, 14}, BS_PUSHBUTTON, WS_TABSTOP},
    },
};

// An auto check box flips its own state when clicked. Building the rows here gives every check box
// the same type and the tab stop.
ExpectedControl CheckBox(int32_t id, const char* text, DialogUnitsRect rect) {
    return {ControlClass::Button, id, text, rect, BS_AUTOCHECKBOX, WS_TABSTOP};
}

// Control ids are numbered apart from menu commands, and the two overlap: 117 is a check box here
// and a different item in the main menu. The controls are compared in template order, which is
// also the order in which the Tab key visits them.
const ExpectedDialog kSetupDialog{
    "SETUP_DLG",
    "Настройки",
    {40, 25, 212, 221},
    false,
    {
        {ControlClass::Button, -1, "Игра", {5, 0, 203, 65}, BS_GROUPBOX, 0},
        {ControlClass::Icon, -1, "125", {10, 10, 20, 20}, SS_ICON, 0},
        CheckBox(117, "Демо-режим при старте", {40, 10, 161, 10}),
        CheckBox(118, "Звук", {40, 20, 160, 10}),
        CheckBox(1003, "Только проходимые раскладки", {40, 30, 160, 10}),
        CheckBox(1004, "Останавливать часы, когда окно свёрнуто", {40, 40, 163, 10}),
        CheckBox(1005, "Продолжать прерванную игру при запуске", {40, 50, 163, 10}),
        {ControlClass::Button, -1, "Вид", {5, 70, 203, 75}, BS_GROUPBOX, 0},
        {ControlClass::Icon, -1, "126", {10, 80, 20, 20}, SS_ICON, 0},
        CheckBox(119, "Полноэкранный режим", {40, 80, 160, 10}),
        CheckBox(120, "Картинка фоном", {40, 90, 160, 10}),
        CheckBox(1001, "Обводить фишки", {40, 100, 160, 10}),
        CheckBox(121, "Панель инструментов", {40, 110, 160, 10}),
        CheckBox(122, "Строка состояния", {40, 120, 160, 10}),
        CheckBox(1002, "Сглаживать фишки", {40, 130, 160, 10}),
        {ControlClass::Button, -1, "Подсказки", {5, 150, 203, 45}, BS_GROUPBOX, 0},
        {ControlClass::Icon, -1, "127", {10, 160, 20, 20}, SS_ICON, 0},
        CheckBox(123, "Подсказки", {40, 160, 160, 10}),
        CheckBox(128, "Помощь по правой клавише мыши", {40, 170, 160, 10}),
        CheckBox(124, "Режим мошенничества", {40, 180, 160, 10}),
        {ControlClass::Button, 1, "&Ok", {58, 200, 40, 14}, BS_DEFPUSHBUTTON, WS_TABSTOP},
        {ControlClass::Button, 2, "Отмена", {114, 200, 40, 14}, BS_PUSHBUTTON, WS_TABSTOP},
    },
};

// Test output then shows the dialog's name where googletest would otherwise print a pointer.
void PrintTo(const ExpectedDialog* dialog, std::ostream* out) { *out << dialog->name; }

class ShellDialog : public testing::TestWithParam<const ExpectedDialog*> {
protected:
    DialogTemplate Load() const { return Loaded(LoadDialogTemplate(program, GetParam()->name), GetParam()->name); }
    // googletest builds a new fixture for each test, so every test has its own module, alive until
    // that test ends.
    const ProgramModule program{EmbeddedResources()};
};

TEST_P(ShellDialog, HasItsFrameCaptionFontAndPlace) {
    const ExpectedDialog& want = *GetParam();
    const DialogTemplate dialog = Load();
    EXPECT_EQ(dialog.caption, want.caption);
    EXPECT_EQ(dialog.fontName, "Helv");
    EXPECT_EQ(dialog.fontPoints, 8);
    EXPECT_EQ(dialog.rect.x, want.rect.x);
    EXPECT_EQ(dialog.rect.y, want.rect.y);
    EXPECT_EQ(dialog.rect.cx, want.rect.cx);
    EXPECT_EQ(dialog.rect.cy, want.rect.cy);
    const uint32_t frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // All the bits must be present, so the masked value is compared with the whole mask. A test
    // for nonzero would pass with only some of them, and WS_CAPTION by itself is already two bits.
    EXPECT_EQ(dialog.style & frame, frame);
    // A centred box ignores its position; the other one sits by the owner.
    EXPECT_EQ(bool(dialog.style & DS_CENTER), want.centred);
    // Fails if either of the two bits is set.
    EXPECT_FALSE(dialog.style & (DS_CENTERMOUSE | WS_CHILD));
}

TEST_P(ShellDialog, HoldsEveryControlWithItsIdTextPlaceAndStyle) {
    const ExpectedDialog& want = *GetParam();
    const DialogTemplate dialog = Load();
    // The loop indexes both lists up to the expected count, so a shorter template must stop the
    // test here.
    ASSERT_EQ(dialog.controls.size(), want.controls.size());
    for (size_t i = 0; i < want.controls.size(); ++i) {
        const ExpectedControl& w = want.controls[i];
        const ControlTemplate& got = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + w.text + "\"");
        EXPECT_EQ(got.kind, w.kind);
        EXPECT_EQ(got.id, w.id);
        EXPECT_EQ(got.text, w.text);
        EXPECT_EQ(got.rect.x, w.rect.x);
        EXPECT_EQ(got.rect.y, w.rect.y);
        EXPECT_EQ(got.rect.cx, w.rect.cx);
        EXPECT_EQ(got.rect.cy, w.rect.cy);
        // Takes the mask from the expected class, so a control of the wrong class may fail here as
        // well as on its kind.
        EXPECT_EQ(got.style & TypeMask(w.kind), w.type);
        // Only the listed bits are demanded; further ones pass. WS_TABSTOP is the exception, since
        // the last check of the loop also fails when it is set but not listed.
        EXPECT_EQ(got.style & w.required, w.required);
        // Three bits are masked and two expected, so the control must be a visible child and must
        // not be disabled.
        EXPECT_EQ(got.style & (WS_CHILD | WS_VISIBLE | WS_DISABLED), WS_CHILD | WS_VISIBLE);
        // Only the controls a player works with are tab stops, so the first
        // of them (the number field, the first check box) has the focus on opening.
        EXPECT_EQ(bool(got.style & WS_TABSTOP), bool(w.required & WS_TABSTOP));
    }
}

// The edit field must be empty in the template, since its text is compared with "" like any other.
// ES_READONLY and ES_MULTILINE are among the required bits.
const ExpectedDialog kRulesDialog{
    "RULES_DLG",
    "Правила и клавиши",
    {40, 20, 260, 200},
    true,
    {
        {ControlClass::Edit,
         1007,
         "",
         {5, 5, 250, 170},
         0,
         WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER},
        {ControlClass::Button, 1, "OK", {110, 180, 40, 14}, BS_DEFPUSHBUTTON, WS_TABSTOP},
    },
};

// The suite keeps pointers, so the dialogs it lists have to be objects that live as long as the
// program.
INSTANTIATE_TEST_SUITE_P(Templates, ShellDialog, testing::Values(&kSelectDialog, &kSetupDialog, &kRulesDialog),
                         [](const testing::TestParamInfo<const ExpectedDialog*>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so a dialog name with other characters would need converting
                             // first.
                             return std::string(info.param->name);
                         });

TEST(SetupDialog, ItsThreeIconsAreEmbedded) {
    const ProgramModule program(EmbeddedResources());
    const DialogTemplate dialog = Loaded(LoadDialogTemplate(program, "SETUP_DLG"), "SETUP_DLG");
    int icons = 0;
    for (const ControlTemplate& c : dialog.controls) {
        if (c.kind != ControlClass::Icon) continue;
        ++icons;
        uint16_t number = 0;
        // from_chars stops at the first character that is not a digit and reports values too large
        // for uint16_t. "125" is read to its end, "125x" leaves end short of it, "70000" gives an
        // error and so does an empty text.
        const auto [end, error] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), number);
        ASSERT_TRUE(error == std::errc() && end == c.text.data() + c.text.size() && number != 0)
            << "icon " << c.text << " is not a resource number";
        // The number in the text names an icon group, the resource type that lists an icon's
        // images, so the lookup uses RT_GROUP_ICON and not RT_ICON.
        EXPECT_TRUE(program.FindResource(ResourceKey(RT_GROUP_ICON), ResourceKey(number)))
            << "icon " << c.text << " is not embedded";
    }
    // Without this count the test would pass on a dialog with no icons, because the loop would
    // have checked nothing.
    EXPECT_EQ(icons, 3);
}

}  // namespace
