// Commands 104 and 103: the game in play saved to a file the player names,
// and a saved game loaded in its place; and a saved game named from outside,
// on the command line or by a later start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/game.h"
#include "platform/ui/desktop.h"

// The game in the saved-game format over the file, atomically; 0 or the errno.
int WriteGameFile(const std::filesystem::path& path, const Game& g);
// The game a file holds, with every check of a load; nothing when it cannot
// be read, and damaged set when it was read and is no saved game.
std::optional<GameRecord> ReadGameFile(const std::filesystem::path& path, bool& damaged);

// Both dialogs open in folder, where the last saved game went, or in the
// player's documents folder while it is empty or no longer there.

// True when the file was written; folder is then the file's. A failed write
// is told in a box, with the reason on its second line, and leaves any old
// file as it was.
bool SaveGame(Desktop& desktop, const Game& g, std::string& folder);

// True when a game was read and is now in play. A file that is not a saved
// game is refused with a box and the game goes on untouched. The caller
// draws the board anew.
bool LoadGame(Desktop& desktop, Game& g, const std::string& folder);

// The same checks and box as LoadGame, for a file the player opened from
// outside the game; a file that cannot be read is told too, in the same box
// with a second line naming the file and the reason. Once the file proves good, a demo in progress ends, and a
// win in progress is told and entered first; a refused file changes nothing.
bool LoadGameFromPath(Desktop& desktop, Game& g, const std::string& path);

inline const std::string SAVE_FAILED_TEXT = "Не удалось сохранить игру!";
inline const std::string NOT_A_SAVED_GAME_TEXT = "Файл не является сохранённой игрой или повреждён!";
