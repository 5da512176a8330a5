/*
 * Clips a block operation on both axes, brings source pixels into the destination's format and
 * combines them, row by row, with what the destination holds. PatBlt does the operations that read
 * no source, and both copies hand those over to it. The other copies pick their conversion
 * (ReaderFor) and their row loop (RowCombiner) once per call, not per pixel. Clipping comes before
 * any offset is formed, because Offset has no bounds check of its own.
 */
#include "platform/gdi/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/pixel_value.h"
#include "platform/gdi/streamed.h"

namespace {

template <uint32_t Rop>
constexpr uint32_t Combine(uint32_t s, uint32_t d) {
    if constexpr (Rop == SRCCOPY)
        return s;
    else if constexpr (Rop == SRCAND)
        return s & d;
    else if constexpr (Rop == SRCPAINT)
        return s | d;
    else if constexpr (Rop == SRCINVERT)
        return s ^ d;
    else if constexpr (Rop == MERGEPAINT)
        return ~s | d;
    else if constexpr (Rop == NOTSRCCOPY)
        return ~s;
    else if constexpr (Rop == DSTINVERT)
        return ~d;
    else if constexpr (Rop == BLACKNESS)
        return 0;
    else if constexpr (Rop == WHITENESS)
        return ~0u;
}

using CombineRowFn = void (*)(uint32_t* dst, const uint32_t* src, size_t count, uint32_t mask);

// One instance per operation, so the inner loop carries no branch and the
// compiler turns it into vector code. Source and destination rows never
// overlap here: a copy within one picture goes through a row of its own.
template <uint32_t Rop>
void CombineRow(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t count, uint32_t mask) {
    // Pixels hold only their format's bits, so a plain copy needs no mask.
    if constexpr (Rop == SRCCOPY)
        std::memcpy(dst, src, count * sizeof(uint32_t));
    else
        for (size_t i = 0; i < count; ++i) dst[i] = Combine<Rop>(src[i], dst[i]) & mask;
}

// The copies call the result without testing it for null: they have already refused unknown
// operations and sent the source-less ones to PatBlt. A new operation that reads a source needs a
// line here and a branch in Combine.
CombineRowFn RowCombiner(uint32_t rop) {
    switch (rop) {
        case SRCCOPY: return CombineRow<SRCCOPY>;
        case SRCAND: return CombineRow<SRCAND>;
        case SRCPAINT: return CombineRow<SRCPAINT>;
        case SRCINVERT: return CombineRow<SRCINVERT>;
        case MERGEPAINT: return CombineRow<MERGEPAINT>;
        case NOTSRCCOPY: return CombineRow<NOTSRCCOPY>;
        default: return nullptr;
    }
}

// The operations that read no source, on one row.
void PatRow(uint32_t* row, size_t count, uint32_t rop, uint32_t mask) {
    // Anything but DSTINVERT and WHITENESS fills with 0, so PatBlt must let only source-less
    // operations through. White is the mask itself, every bit the format holds.
    if (rop == DSTINVERT)
        for (size_t i = 0; i < count; ++i) row[i] = ~row[i] & mask;
    else
        std::fill_n(row, count, rop == WHITENESS ? mask : 0u);
}

// Source pixels as the destination's format sees them.
struct SourceReader {
    enum class Kind { Same, MonoToColor, ColorToMono } kind = Kind::Same;
    uint32_t zero = 0;
    uint32_t one = 0;
    uint32_t background = 0;

    // Branch-free per pixel, so the loops over a row vectorise.
    void Convert(const uint32_t* __restrict s, uint32_t* __restrict out, size_t count) const {
        // The low bit is spread into a full mask: 0 - 1 is all ones, so a 1 gives zero ^ flip,
        // which is one, and a 0 leaves zero. With zero 0x0000FF and one 0xFFFF00, flip is
        // 0xFFFFFF.
        if (kind == Kind::MonoToColor) {
            const uint32_t flip = zero ^ one;
            for (size_t i = 0; i < count; ++i) out[i] = zero ^ (flip & (0u - (s[i] & 1)));
        } else if (kind == Kind::ColorToMono) {
            for (size_t i = 0; i < count; ++i) out[i] = uint32_t((s[i] & 0xFFFFFF) == background);
        } else {
            std::memcpy(out, s, count * sizeof(uint32_t));
        }
    }
};

// The colours are cut to 24 bits because the context's fields can be set without SetTextColor or
// SetBkColor, and a converted SRCCOPY row is stored without a mask.
SourceReader ReaderFor(const DrawingContext& dst, const DrawingContext& src) {
    PictureFormat to = dst.picture->format;
    PictureFormat from = src.picture->format;
    if (from == PictureFormat::Mono && to == PictureFormat::Color)
        return {SourceReader::Kind::MonoToColor, dst.textColor & 0xFFFFFF, dst.bkColor & 0xFFFFFF, 0};
    if (from == PictureFormat::Color && to == PictureFormat::Mono)
        return {SourceReader::Kind::ColorToMono, 0, 0, src.bkColor & 0xFFFFFF};
    return {};
}

// One axis of a copy: count pixels starting at dst in [dstLow, dstHigh) and
// at src in [0, srcSize), cut to the part that lies inside both.
struct Run {
    int64_t dst = 0;
    int64_t src = 0;
    int64_t count = 0;
};

// Source and destination advance by the same skip, so their pixels stay paired. For dst -3, src 2,
// count 10, a destination of [0, 5) and 20 source pixels, skip is 3 and end is 8, which gives dst
// 0, src 5, count 5. The 64-bit type keeps sums of 32-bit arguments from overflowing.
Run ClipRun(int64_t dst, int64_t src, int64_t count, int64_t dstLow, int64_t dstHigh, int64_t srcSize) {
    int64_t skip = std::max({int64_t{0}, dstLow - dst, -src});
    int64_t end = std::min({count, dstHigh - dst, srcSize - src});
    if (end <= skip) return {};
    return {dst + skip, src + skip, end - skip};
}

void Touch(DrawingContext& dc, const Run& cols, const Run& rows) {
    AddToUnion(dc.touched,
               {int32_t(cols.dst), int32_t(rows.dst), int32_t(cols.dst + cols.count), int32_t(rows.dst + rows.count)});
}

size_t Offset(const Picture& p, int64_t x, int64_t y) { return size_t(y) * size_t(p.width) + size_t(x); }

// The destination indices of a stretched axis that lie inside the
// destination and whose source index lies inside the source, with those
// source indices. The mapping never decreases, so the indices are one run.
struct StretchAxis {
    int64_t firstDst = 0;
    std::vector<int32_t> src;
};

StretchAxis MapAxis(int64_t dst, int64_t dstCount, int64_t dstLow, int64_t dstHigh, int64_t src, int64_t srcCount,
                    int64_t srcSize) {
    StretchAxis axis;
    int64_t begin = std::max(dstLow - dst, int64_t{0});
    int64_t end = std::min(dstCount, dstHigh - dst);
    for (int64_t i = begin; i < end; ++i) {
        // Enlarging 3 pixels to 6 gives 0, 0, 1, 1, 2, 2; shrinking 6 to 2 gives 1 and 4. The
        // product of 32-bit sizes still fits in 64 bits, but dstCount must not be 0.
        int64_t s = src + (2 * i + 1) * srcCount / (2 * dstCount);
        if (s < 0 || s >= srcSize) {
            // Before the run starts, a later index may still come inside; once it has started, the
            // first index outside ends it for good.
            if (!axis.src.empty()) break;
            continue;
        }
        if (axis.src.empty()) axis.firstDst = dst + i;
        axis.src.push_back(int32_t(s));
    }
    return axis;
}

}  // namespace

bool PatBlt(DrawingContext& dstDc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) {
    Picture* dst = SelectedPicture(dstDc);
    if (!IsKnownRop(rop) || RopReadsSource(rop) || !dst || width < 0 || height < 0) return false;
    const Rect area = DrawableArea(dstDc, *dst);
    Run cols = ClipRun(x, x, width, area.left, area.right, dst->width);
    Run rows = ClipRun(y, y, height, area.top, area.bottom, dst->height);
    Touch(dstDc, cols, rows);
    uint32_t mask = PixelMask(dst->format);
    for (int64_t r = 0; r < rows.count; ++r)
        PatRow(dst->pixels.data() + Offset(*dst, cols.dst, rows.dst + r), size_t(cols.count), rop, mask);
    return true;
}

bool BitBlt(DrawingContext& dstDc, int32_t x, int32_t y, int32_t width, int32_t height, const DrawingContext& srcDc,
            int32_t srcX, int32_t srcY, uint32_t rop) {
    // Handed over before srcDc is looked at, so these work with no source picture selected.
    if (IsKnownRop(rop) && !RopReadsSource(rop)) return PatBlt(dstDc, x, y, width, height, rop);
    Picture* dst = SelectedPicture(dstDc);
    const Picture* src = SelectedPicture(srcDc);
    if (!IsKnownRop(rop) || !dst || !src || width < 0 || height < 0) return false;
    const Rect area = DrawableArea(dstDc, *dst);
    Run cols = ClipRun(x, srcX, width, area.left, area.right, src->width);
    Run rows = ClipRun(y, srcY, height, area.top, area.bottom, src->height);
    if (cols.count == 0 || rows.count == 0) return true;
    Touch(dstDc, cols, rows);

    const size_t count = size_t(cols.count);
    const SourceReader read = ReaderFor(dstDc, srcDc);
    const bool plainCopy = rop == SRCCOPY && read.kind == SourceReader::Kind::Same;
    const bool within = src == dst;
    // Whole rows of pictures of one width lie end to end: one block.
    if (plainCopy && cols.count == dst->width && cols.count == src->width) {
        // Both runs span the full widths, so they start at column 0. It has to be memmove:
        // scrolling a picture up or down makes the two blocks overlap.
        std::memmove(dst->pixels.data() + Offset(*dst, 0, rows.dst), src->pixels.data() + Offset(*src, 0, rows.src),
                     count * size_t(rows.count) * sizeof(uint32_t));
        return true;
    }

    // Within one picture the rows run away from the overlap, so every source
    // row is read before a destination row covers it; a row shifted along
    // itself goes through the line first.
    const bool bottomUp = within && rows.dst > rows.src;
    // Streaming is kept to copies between two pictures; within one, a row may overlap itself,
    // which the memmove below handles.
    const bool streamed = plainCopy && !within && count * size_t(rows.count) >= kStreamedPixels;
    std::vector<uint32_t> line(plainCopy ? 0 : count);
    const CombineRowFn combine = RowCombiner(rop);
    const uint32_t mask = PixelMask(dst->format);
    for (int64_t i = 0; i < rows.count; ++i) {
        // Moving rows 0 to 2 down by one visits r = 2, 1, 0, so row 2 reaches row 3 before row 1
        // is written over it. Top-down order would repeat row 0 all the way.
        const int64_t r = bottomUp ? rows.count - 1 - i : i;
        const uint32_t* s = src->pixels.data() + Offset(*src, cols.src, rows.src + r);
        uint32_t* d = dst->pixels.data() + Offset(*dst, cols.dst, rows.dst + r);
        if (plainCopy) {
            if (streamed)
                StreamedCopy(d, s, count);
            else
                std::memmove(d, s, count * sizeof(uint32_t));
            continue;
        }
        // CombineRow declares its two rows free of overlap, so within one picture even a row that
        // needs no conversion is copied out first.
        if (within || read.kind != SourceReader::Kind::Same) {
            read.Convert(s, line.data(), count);
            s = line.data();
        }
        combine(d, s, count, mask);
    }
    return true;
}

bool StretchBlt(DrawingContext& dstDc, int32_t x, int32_t y, int32_t width, int32_t height, const DrawingContext& srcDc,
                int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, uint32_t rop) {
    if (!IsKnownRop(rop) || dstDc.stretchMode != COLORONCOLOR) return false;
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return false;
    if (!RopReadsSource(rop)) return PatBlt(dstDc, x, y, width, height, rop);
    Picture* dst = SelectedPicture(dstDc);
    const Picture* src = SelectedPicture(srcDc);
    if (!dst || !src) return false;
    // Must precede MapAxis, which divides by the destination size; an empty source would otherwise
    // still map to the pixel at srcX or srcY.
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return true;

    const Rect area = DrawableArea(dstDc, *dst);
    StretchAxis cols = MapAxis(x, width, area.left, area.right, srcX, srcWidth, src->width);
    StretchAxis rows = MapAxis(y, height, area.top, area.bottom, srcY, srcHeight, src->height);
    if (cols.src.empty() || rows.src.empty()) return true;
    Touch(dstDc, {cols.firstDst, 0, int64_t(cols.src.size())}, {rows.firstDst, 0, int64_t(rows.src.size())});

    Picture snapshot;
    // A stretch can read a source row again after writing over it, and no single row order
    // prevents that for every mapping. So the whole picture is copied, and dst still points to the
    // original.
    if (src == dst) {
        snapshot = *src;
        src = &snapshot;
    }

    SourceReader read = ReaderFor(dstDc, srcDc);
    CombineRowFn combine = RowCombiner(rop);
    uint32_t mask = PixelMask(dst->format);
    std::vector<uint32_t> line(cols.src.size());
    std::vector<uint32_t> converted(read.kind == SourceReader::Kind::Same ? 0 : line.size());
    // Converted rows may be streamed too, and so may copies within one picture: row always points
    // to a buffer of this call, never into the destination.
    const bool streamed = rop == SRCCOPY && line.size() * rows.src.size() >= kStreamedPixels;
    const uint32_t* row = converted.empty() ? line.data() : converted.data();
    // MapAxis yields no negative index, so -1 makes the first pass gather its row.
    int64_t lineRow = -1;
    for (size_t r = 0; r < rows.src.size(); ++r) {
        // Enlarging repeats source rows; gather each one once.
        if (rows.src[r] != lineRow) {
            lineRow = rows.src[r];
            const uint32_t* s = src->pixels.data() + Offset(*src, 0, lineRow);
            const int32_t* from = cols.src.data();
            uint32_t* to = line.data();
            for (size_t c = 0; c < line.size(); ++c) to[c] = s[from[c]];
            if (!converted.empty()) read.Convert(line.data(), converted.data(), line.size());
        }
        uint32_t* d = dst->pixels.data() + Offset(*dst, cols.firstDst, rows.firstDst + int64_t(r));
        if (streamed)
            StreamedCopy(d, row, line.size());
        else
            combine(d, row, line.size(), mask);
    }
    return true;
}
