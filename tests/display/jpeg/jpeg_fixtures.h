// Small JPEGs made with libjpeg's compressor, so no binary fixtures are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Samples {
    int width = 0;
    int height = 0;
    int components = 3;          // 1 grey, 3 RGB, 4 CMYK
    std::vector<uint8_t> bytes;  // width * height * components, top row first
};

// Every pixel the same.
Samples Flat(int width, int height, std::vector<uint8_t> pixel);
// A picture whose pixels vary, so a truncated copy differs from the whole.
Samples Gradient(int width, int height);

// How the compressor writes the file; the defaults keep flat colours exact.
struct JpegCoding {
    int quality = 100;
    bool subsampled = false;  // chroma at half size, as cameras write it
    bool progressive = false;
    bool arithmetic = false;
    int restartRows = 0;  // a restart marker every so many rows of blocks; 0 for none
};

std::vector<uint8_t> EncodeJpeg(const Samples& samples, const JpegCoding& coding);
inline std::vector<uint8_t> EncodeJpeg(const Samples& samples, int quality = 100) {
    return EncodeJpeg(samples, JpegCoding{.quality = quality});
}

// The frame header's width and height replaced, whatever the coding.
std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height);

// The first scan, its header and its data, given again and again before the
// end: what a scan bomb does.
std::vector<uint8_t> WithFirstScanRepeated(const std::vector<uint8_t>& jpeg, int times);

// A file in a fresh temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};
