// Small templates in our own format, as the game's resources hold them, for
// the parser's and the models' tests.
#pragma once

// A raw string, so each \t reaches the parser as a backslash and a letter, and the opening comment
// line is part of the template. One popup sits inside another.
inline const char* const kDemoMenuTemplate = R"(// the demonstration's menu
MENU
BEGIN
  POPUP "&Игра"
  BEGIN
    MENUITEM "Новая\tF2", 100
    MENUITEM "Выбрать номер...\tCtrl+F2", 102
    MENUITEM SEPARATOR
    MENUITEM "Загрузить...\tCtrl+L", 103
    MENUITEM "Демо-режим", 105
  END
  POPUP "&Помощь"
  BEGIN
    MENUITEM "Вернуть ход\tBackspace", 108, GRAYED
    MENUITEM "Подсказка\t?", 109
    MENUITEM "Спросить", 117
    POPUP "&Фон"
    BEGIN
      MENUITEM "По умолчанию", 40004
    END
  END
  POPUP "&?"
  BEGIN
    MENUITEM "&О программе\tF1", 116
  END
END
)";

// The ids are the menu's own. VK_F2 stands twice, and only CONTROL separates 100 from 102; "?" has
// no VIRTKEY, so it is a character and not a key code.
inline const char* const kDemoAcceleratorTemplate = R"(ACCELERATORS
BEGIN
  "?", 109, NOINVERT
  "L", 103, VIRTKEY, CONTROL, NOINVERT
  VK_BACK, 108, VIRTKEY, NOINVERT
  VK_F1, 116, VIRTKEY, NOINVERT
  VK_F2, 100, VIRTKEY, NOINVERT
  VK_F2, 102, VIRTKEY, CONTROL, NOINVERT
END
)";

// Group box and label share the id -1, so an id cannot tell them apart; 1 and 2 are Windows' IDOK
// and IDCANCEL.
inline const char* const kDemoNumberDialogTemplate = R"(DIALOG 0, 0, 117, 65
STYLE DS_CENTER | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Выбрать игру"
FONT 8, "Helv"
BEGIN
  GROUPBOX      -1, "", 5, 0, 105, 40
  LTEXT         -1, "Введите номер игры", 10, 10, 95, 8
  EDITTEXT      131, "", 10, 20, 95, 12, ES_NUMBER | ES_AUTOHSCROLL
  DEFPUSHBUTTON 1, "&Ok", 5, 45, 40, 14
  PUSHBUTTON    2, "Отмена", 70, 45, 40, 14
END
)";

// Unlike the number dialog it has no WS_SYSMENU and no button with id 2.
inline const char* const kDemoStubbornDialogTemplate = R"(DIALOG 60, 35, 282, 121
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "О программе"
FONT 8, "Helv"
BEGIN
  DEFPUSHBUTTON 1, "&Ok", 117, 100, 48, 14
  EDITTEXT      1006, "", 105, 5, 170, 85, ES_MULTILINE | ES_READONLY | WS_VSCROLL
END
)";
