// The sound module, loaded at the first sound.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/sound/sound_player.h"

// A player from the module at that path, or null when there is none or it
// is not ours: the game is then silent. The module stays loaded: Qt's audio
// plugins it brought in cannot be unloaded safely.
std::unique_ptr<SoundPlayer> LoadSoundPlayer(const std::filesystem::path& module);
