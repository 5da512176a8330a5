// The score-table dialog with its medals and Clear button, and the dialog
// that asks a winner's name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/module/module.h"
#include "platform/ui/desktop.h"
#include "records/scores.h"

inline constexpr int32_t IDC_SCORES_LIST = 132;
inline constexpr int32_t IDC_SCORES_CLEAR = 133;
inline constexpr int32_t IDC_PLAYER_NAME = 134;
inline constexpr uint16_t IDB_MEDALS = 178;

// SCORES_DLG's behaviour: the table with its medals; Clear asks first.
DialogHandler ScoresDialogHandler(Desktop& desktop, const Module& program, ScoreTable& table);
// Command 106 and the end of every won game.
void ShowScores(Desktop& desktop, const Module& program, ScoreTable& table);

inline const std::string SCORES_NOT_STORED_TEXT = "Не удалось сохранить таблицу рекордов: ";

// The box that tells the table could not be stored, and why (an errno).
void TellScoresNotStored(Desktop& desktop, int error);

// NAME_DLG's behaviour: the field opens with name, selected; "&Ok" leaves
// the typed text, cut to 49 characters, in name.
DialogHandler NameDialogHandler(std::string& name);
// The name typed (UTF-8, perhaps empty), the field first holding the last
// winner's; the box has no other way out.
std::string AskPlayerName(Desktop& desktop, const Module& program, std::string_view lastName);
