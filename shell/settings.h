// Loading and saving the player's settings in the current user's registry
// branch. The same key path in the machine-wide branch holds the high scores,
// which loading deletes when the stored version says they are stale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "platform/registry/registry.h"

inline constexpr std::string_view SETTINGS_KEY_PATH = "Software\\Orbisk\\Tanzuri";
inline constexpr std::string_view SETTINGS_KEY_CLASS = "Orbisk";
inline constexpr uint32_t SETTINGS_VERSION = 562;

inline const std::string SETTINGS_SAVE_FAILED_TEXT = "Не удалось сохранить настройки!";

// Fills settings from the registry. A key that cannot be opened, or one
// written by another version, leaves the initial values (both paths are
// reset to DEFAULT_PATH first in every case). Returns true when the key did
// not exist and was created now: the player's first start.
bool LoadSettings(Registry& registry, Settings& settings);

// Writes every field and the version in one rewrite of the branch. The
// result is ERROR_SUCCESS, or the error that kept all of them from being
// written, in which case none was.
LSTATUS SaveSettings(Registry& registry, const Settings& settings);
