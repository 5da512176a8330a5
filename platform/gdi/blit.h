// Block copies between drawing contexts, plain and stretched.
//
// Every copy is clipped to both pictures: a pixel outside either is neither
// read nor written, and clipping never shifts or rescales what remains.
//
// Formats meet as on Windows. A 1-bit source on a colour destination turns
// its 0 pixels into the destination context's text colour and its 1 pixels
// into the destination's background colour. A colour source on a 1-bit
// destination gives 1 where the source pixel is the source context's
// background colour, 0 everywhere else.
//
// Source and destination may be the same picture, overlapping or not: the
// result is as if the whole source had been read before the first write.
//
// Each call returns false, drawing nothing, when the raster operation is not
// one of rop.h, a size is negative, or a picture it needs is missing or not
// well formed. An empty or wholly clipped copy draws nothing and succeeds.
#pragma once

#include <cstdint>

#include "platform/gdi/dc.h"
#include "platform/gdi/rop.h"

// Copies width x height pixels from (srcX, srcY) of src to (x, y) of dst.
// The operations that read no source ignore src.
bool BitBlt(DrawingContext& dst, int32_t x, int32_t y, int32_t width, int32_t height, const DrawingContext& src,
            int32_t srcX, int32_t srcY, uint32_t rop);

// The operations that read no source: DSTINVERT, BLACKNESS, WHITENESS.
bool PatBlt(DrawingContext& dst, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop);

// Stretches the srcWidth x srcHeight rectangle at (srcX, srcY) of src onto
// the width x height rectangle at (x, y) of dst, keeping or dropping whole
// rows and columns. Destination pixel (x + i, y + j) takes source pixel
//   (srcX + (2i + 1) * srcWidth / (2 * width), srcY + (2j + 1) * srcHeight / (2 * height))
// in truncating integer division: the source pixel under the destination
// pixel's centre. Equal sizes copy one to one; on enlarging, the first and
// last pixels come from the first and last source pixels; on shrinking, each
// kept pixel is the middle one of the run it stands for. A destination pixel
// whose source pixel lies outside the source picture stays as it was.
// Runs only in dst's COLORONCOLOR mode; negative (mirroring) sizes are refused.
bool StretchBlt(DrawingContext& dst, int32_t x, int32_t y, int32_t width, int32_t height, const DrawingContext& src,
                int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, uint32_t rop);
