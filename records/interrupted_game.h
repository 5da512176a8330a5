// The game left unfinished when the program ends, kept in the user's folder
// for the next start, in the saved-game format.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>

#include "core/game.h"

inline constexpr const char* INTERRUPTED_GAME_FILE = "interrupted.tzs";

// A game the player would want back: in play, on show for a hint or at a
// dead end, with at least one pair taken.
bool WorthKeeping(const Game& g);

// Writes the game over the folder's kept game as a save does, making the
// folder when it is missing; 0 or the errno.
int KeepInterruptedGame(const Game& g, const std::filesystem::path& folder);

// The kept game, read with every check of a load and then removed, so that
// it comes back once. A damaged one is moved aside under a name dated `now`,
// with a line on standard error, and nothing comes back.
std::optional<GameRecord> TakeInterruptedGame(const std::filesystem::path& folder, std::time_t now);
