/*
 * Loads a shared library and owns the player its entry point makes; RTLD_NOW makes unresolved
 * functions fail here, not during play.
 */
#include "platform/sound/sound_module.h"

#include <dlfcn.h>

std::unique_ptr<SoundPlayer> LoadSoundPlayer(const std::filesystem::path& module) {
    if (module.empty()) return nullptr;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    using Make = SoundPlayer* (*)();
    const auto make = reinterpret_cast<Make>(dlsym(handle, kMakeSoundPlayer));
    return std::unique_ptr<SoundPlayer>(make ? make() : nullptr);
}
