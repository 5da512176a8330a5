// Command ids, shared by a command's menu item, accelerator and toolbar button.
#pragma once

#include <cstdint>

using CommandId = uint16_t;

constexpr CommandId CMD_NEW_GAME = 100;
constexpr CommandId CMD_REPLAY = 101;
constexpr CommandId CMD_CHOOSE_NUMBER = 102;
constexpr CommandId CMD_LOAD_GAME = 103;
constexpr CommandId CMD_SAVE_GAME = 104;
constexpr CommandId CMD_DEMO = 105;
constexpr CommandId CMD_SCORES = 106;
constexpr CommandId CMD_EXIT = 107;
constexpr CommandId CMD_UNDO = 108;
constexpr CommandId CMD_HINT = 109;
constexpr CommandId CMD_SHUFFLE = 110;
constexpr CommandId CMD_DEFAULT_TILESET = 111;
constexpr CommandId CMD_LOAD_TILESET = 112;
constexpr CommandId CMD_BACKGROUND_COLOR = 113;
constexpr CommandId CMD_BACKGROUND_PICTURE = 114;
constexpr CommandId CMD_SETUP = 115;
constexpr CommandId CMD_ABOUT = 116;
constexpr CommandId CMD_SOLVER_HINT = 117;       // the first pair of a clearing
constexpr CommandId CMD_BACK_TO_WINNABLE = 118;  // undo until the position can be cleared
constexpr CommandId CMD_PAUSE = 119;
constexpr CommandId CMD_REDO = 120;
constexpr CommandId CMD_RULES = 121;
constexpr CommandId CMD_SOUND = 40002;
constexpr CommandId CMD_DEFAULT_BACKGROUND = 40004;
