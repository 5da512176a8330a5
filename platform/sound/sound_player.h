// What the sound module gives the desktop: one sound at a time through the
// default audio output. The module holds Qt Multimedia and the audio
// system's libraries, so a game that plays no sound never loads them.
#pragma once

#include "platform/sound/wave.h"

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const WaveSound& sound) = 0;  // stops the one playing first
    virtual void Stop() = 0;
};

// The module's one entry point, looked up by this name.
extern "C" SoundPlayer* TanzuriMakeSoundPlayer();
constexpr const char* kMakeSoundPlayer = "TanzuriMakeSoundPlayer";
