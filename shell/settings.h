// Loading and saving the player's settings in the current user's registry
// branch. The same key path in the machine-wide branch holds the high scores,
// which loading deletes when the stored version says they are stale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_rules.h"
#include "display/display_settings.h"
#include "platform/registry/registry.h"

// The smallest window height, which is also the first start's stored height.
constexpr int32_t MinimumWindowHeight(int32_t captionHeight, int32_t menuHeight) {
    return captionHeight + 6 * menuHeight + 345;
}
constexpr int32_t MINIMUM_WINDOW_WIDTH = 601;

// The player's settings, named like their registry values; the display's
// own come first.
struct Settings : DisplaySettings {
    bool Sound = true;
    bool Hints = true;
    bool RightButtonHints = false;
    bool Cheat = false;  // stored from the game's rules, which a new game clears
    bool DemoAtStart = false;
    bool FullScreen = false;
    bool ToolBar = true;
    bool StatusBar = true;
    bool WinnableOnly = true;  // a new random game is one the verdicts know winnable
    bool PauseWhenMinimized = true;
    bool ResumeGame = true;  // a game left unfinished at exit is kept for the next start
    std::string LastName;    // the name the last winner entered

    int32_t Size = 9;  // SW_RESTORE
    int32_t PosX = 10;
    int32_t PosY = 10;
    int32_t PosW = MINIMUM_WINDOW_WIDTH;
    int32_t PosH = 0;  // program initialisation sets MinimumWindowHeight from the metrics
};

// The rules of play the settings choose.
GameRules RulesOf(const Settings& settings);

inline constexpr std::string_view SETTINGS_KEY_PATH = "Software\\Orbisk\\Tanzuri";
inline constexpr std::string_view SETTINGS_KEY_CLASS = "Orbisk";
inline constexpr uint32_t SETTINGS_VERSION = 562;

inline const std::string SETTINGS_SAVE_FAILED_TEXT = "Не удалось сохранить настройки!";

// Fills settings from the registry. A key that cannot be opened, or one
// written by another version, leaves the initial values (both paths are
// reset to DEFAULT_PATH first in every case). Returns true when there is no
// key: the player's first start. Nothing is written; SaveSettings makes the key.
bool LoadSettings(Registry& registry, Settings& settings);

// Whether the settings hold a tile set the player chose; none on a first start.
bool TileSetStored(Registry& registry);

// Writes every field and the version in one rewrite of the branch. The
// result is ERROR_SUCCESS, or the error that kept all of them from being
// written, in which case none was.
LSTATUS SaveSettings(Registry& registry, const Settings& settings);
