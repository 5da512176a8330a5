/*
 * Plays one sound at a time through the default output. Play ends the current sound, checks the
 * new one against the device, then starts a sink that reads from a fresh buffer. Sinks are reused
 * per device and format, while the buffer lasts for one sound.
 */
#include "platform/sound/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

// Members are destroyed in reverse order, buffer_ before sinks_, so the sink must stop reading
// first.
SoundOutput::~SoundOutput() { Stop(); }

void SoundOutput::Stop() {
    if (playing_) playing_->stop();
    playing_ = nullptr;
    buffer_.reset();
}

void SoundOutput::Play(const WaveSound& sound) {
    Stop();
    if (sound.samples.empty() || sound.channels == 0 || sound.samplesPerSecond == 0) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(int(sound.samplesPerSecond));
    format.setChannelCount(sound.channels);
    format.setSampleFormat(sound.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    buffer_ = std::make_unique<QBuffer>();
    // setData copies the samples, so sound may go once Play returns.
    buffer_->setData(reinterpret_cast<const char*>(sound.samples.data()), qsizetype(sound.samples.size()));
    if (!buffer_->open(QIODevice::ReadOnly)) {
        buffer_.reset();
        return;
    }
    std::unique_ptr<QAudioSink>& sink =
        sinks_[SinkKey{device.id(), format.sampleRate(), format.channelCount(), int(format.sampleFormat())}];
    if (!sink) sink = std::make_unique<QAudioSink>(device, format);
    playing_ = sink.get();
    playing_->start(buffer_.get());
}

SoundPlayer* TanzuriMakeSoundPlayer() { return new SoundOutput; }
