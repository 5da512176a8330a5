/*
 * Passes the name on only while the Sound setting is nonzero.
 */
#include "shell/sounds.h"

void PlayGameSound(Ui& ui, const Settings& settings, const char* name) {
    if (!settings.Sound) return;
    ui.PlaySoundResource(name);
}
