// One sound at a time through the default audio output. No device, or a
// format it refuses, means silence: never an error, never a wait.
#pragma once

#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>

#include <memory>

#include "platform/ui/wave.h"

class SoundOutput {
public:
    SoundOutput() = default;
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void Play(const WaveSound& sound);  // stops the one playing first
    void Stop();

private:
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};
