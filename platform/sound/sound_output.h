// The sound module's player on Qt Multimedia. No device, or a format it
// refuses, means silence: never an error, never a wait.
#pragma once

#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>

#include <map>
#include <memory>
#include <tuple>

#include "platform/sound/sound_player.h"

class SoundOutput final : public SoundPlayer {
public:
    SoundOutput() = default;
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void Play(const WaveSound& sound) override;
    void Stop() override;

private:
    // A device and a format: its id, sample rate, channels, sample format.
    using SinkKey = std::tuple<QByteArray, int, int, int>;

    // Kept and started again, not made anew for each sound: Qt's audio sink
    // handles all pending events, input too, when it is destroyed.
    std::map<SinkKey, std::unique_ptr<QAudioSink>> sinks_;
    QAudioSink* playing_ = nullptr;
    std::unique_ptr<QBuffer> buffer_;
};
