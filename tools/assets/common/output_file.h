// The generators write every file whole, through the program's own writer:
// a run that fails leaves each file as it was or as it should be.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <span>

// False when the file cannot be written.
bool WriteOutputFile(const QString& path, std::span<const uint8_t> bytes);
bool WriteOutputFile(const QString& path, const QByteArray& bytes);

// The picture in Qt's encoding of format ("PNG", "BMP").
bool WriteImageFile(const QString& path, const QImage& image, const char* format);
