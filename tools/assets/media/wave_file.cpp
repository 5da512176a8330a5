#include "tools/assets/media/wave_file.h"

#include "tools/assets/common/little_endian.h"

QByteArray EncodeWave8(const std::vector<uint8_t>& samples, uint32_t sampleRate) {
    const uint32_t dataSize = uint32_t(samples.size());
    const uint32_t pad = dataSize % 2;  // RIFF chunks start on even offsets
    QByteArray out;
    out.append("RIFF");
    Put32(out, 4 + (8 + 16) + (8 + dataSize + pad));
    out.append("WAVE");
    out.append("fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, sampleRate);
    Put32(out, sampleRate);  // bytes per second
    Put16(out, 1);           // bytes per sample frame
    Put16(out, 8);           // bits per sample
    out.append("data");
    Put32(out, dataSize);
    out.append(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size()));
    if (pad) out.append(char(0));
    return out;
}
