// The score-table dialog with its medals and Clear button, and the dialog
// that asks a winner's name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"
#include "records/scores.h"

inline constexpr int32_t IDC_SCORES_LIST = 132;
inline constexpr int32_t IDC_SCORES_CLEAR = 133;
inline constexpr int32_t IDC_PLAYER_NAME = 134;
inline constexpr uint16_t IDB_MEDALS = 178;

// SCORES_DLG's procedure. owner owns the question box of Clear.
DialogProc ScoresDialogProcedure(Ui& ui, Window* owner, ScoreTable& table);
// Command 106 and the end of every won game.
void ShowScores(Ui& ui, Window* owner, ScoreTable& table);

// NAME_DLG's procedure: "&Ok" leaves the typed text, cut to 49 characters, in name.
DialogProc NameDialogProcedure(Ui& ui, std::string& name);
// The name typed (UTF-8, perhaps empty); the box has no other way out.
std::string AskPlayerName(Ui& ui, Window* owner);
