// Palette pictures for the generators: draw in full colour with Qt, snap every
// pixel to a fixed palette, and write a BMP file with 1, 4 or 8 bits a pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;     // at most 2^bits entries
    std::vector<uint8_t> indices;  // width * height, top row first
};

// Each pixel becomes the nearest palette entry (alpha is ignored).
IndexedImage Quantize(const QImage& image, const std::vector<QRgb>& palette);

// A BITMAPINFOHEADER bitmap, bottom-up, BI_RGB, with the palette padded to
// 2^bitsPerPixel entries. Returns false when the file cannot be written.
bool WriteIndexedBmp(const QString& path, const IndexedImage& image, int bitsPerPixel);
