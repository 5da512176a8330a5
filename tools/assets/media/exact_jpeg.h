// Baseline JPEG files of an exact byte count: the program asks for its
// built-in pictures by their length, so the files must match it to the byte.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <optional>

enum class ChromaSampling { Full444, Half420 };

struct ExactJpeg {
    QByteArray bytes;    // exactly the requested size
    int quality = 0;     // the highest quality that fitted
    size_t padding = 0;  // bytes of comment segments added after SOI
};

// A baseline JPEG of the image at the highest quality whose output fits in
// targetSize, padded with comment segments up to exactly targetSize.
// Nothing when even quality 1 does not fit.
std::optional<ExactJpeg> EncodeExactJpeg(const QImage& image, ChromaSampling sampling, size_t targetSize);
