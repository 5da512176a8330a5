/*
 * Looks the name up anew on each call; with sound off it returns before touching the sound already
 * playing.
 */
#include "shell/sounds.h"

#include <string>

void PlayGameSound(Desktop& desktop, const Module& program, const Settings& settings, const char* name) {
    if (!settings.Sound) return;
    const auto wave = program.FindResource(ResourceKey("WAVE"), ResourceKey(std::string(name)));
    if (wave)
        desktop.PlaySound(*wave);
    else
        desktop.StopSound();
}
