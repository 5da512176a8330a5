// The classic Windows icon file: a directory followed by one DIB per size,
// each 32-bit BGRA with its 1-bit AND mask, so that every reader understands
// it, from Windows 95 shells to Qt's ico plugin.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// Throws std::invalid_argument for no images, or an image that is empty or
// larger than 256 pixels on a side (the directory cannot describe it).
std::vector<uint8_t> EncodeIco(std::span<const QImage> images);

// Returns false when the file cannot be written.
bool WriteIco(const QString& path, std::span<const QImage> images);
