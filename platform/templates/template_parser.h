// Our own text format for menu, accelerator and dialog templates, close to
// the .rc syntax. A file may hold one block of each kind:
//
//   MENU
//   BEGIN
//     POPUP "&Game"
//     BEGIN
//       MENUITEM "New\tF2", 100
//       MENUITEM SEPARATOR
//       MENUITEM "Undo\tBackspace", 108, GRAYED
//     END
//   END
//
//   ACCELERATORS
//   BEGIN
//     "?", 109, NOINVERT                    a typed character
//     "L", 103, VIRTKEY, CONTROL, NOINVERT  a virtual key
//     VK_F2, 101, VIRTKEY, SHIFT, NOINVERT
//   END
//
//   DIALOG 0, 0, 117, 65
//   STYLE DS_CENTER | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU
//   CAPTION "Select"
//   FONT 8, "Helv"
//   BEGIN
//     GROUPBOX      -1, "", 5, 0, 105, 40
//     EDITTEXT      131, "", 10, 20, 95, 12, WS_BORDER | WS_TABSTOP | ES_NUMBER
//     DEFPUSHBUTTON 1, "&Ok", 5, 45, 40, 14
//   END
//
// Controls: LTEXT CTEXT EDITTEXT PUSHBUTTON DEFPUSHBUTTON AUTOCHECKBOX
// GROUPBOX ICON PICTURE PROGRESS LISTVIEW, each "id, text, x, y, cx, cy"
// then optional style words joined by "|". Texts are UTF-8 in double quotes
// with \t \n \r \" \\ escapes; numbers are decimal, within 32 bits; "//"
// starts a comment. A bad template is refused whole with the line of its
// first fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/module/module.h"
#include "platform/templates/accelerators.h"
#include "platform/templates/dialog_template.h"
#include "platform/templates/menu.h"

template <class T>
struct Parsed {
    std::optional<T> value;  // set on success
    int line = 0;            // on failure, 1-based; 0 when the block is missing
    std::string error;
};

Parsed<Menu> ParseMenuTemplate(std::string_view text);
Parsed<AcceleratorTable> ParseAcceleratorTemplate(std::string_view text);
Parsed<DialogTemplate> ParseDialogTemplate(std::string_view text);

// The templates of a module: resources of type "TEMPLATE" with the name given.
Parsed<Menu> LoadMenuTemplate(const Module& module, const ResourceKey& name);
Parsed<AcceleratorTable> LoadAcceleratorTemplate(const Module& module, const ResourceKey& name);
Parsed<DialogTemplate> LoadDialogTemplate(const Module& module, const ResourceKey& name);
