// A drawing context: the picture it draws on and the state that shapes each
// drawing call. Colours are 0x00RRGGBB, as the pixels of a colour picture
// hold them (see Rgb in picture.h); a Windows COLORREF is converted with
// RgbFromColorref before it gets here.
//
// The context does not own its picture: the frame, a prepared face or a
// window's surface all live elsewhere and must outlive the selection.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"

// Every pen is one pixel wide; a null pen draws nothing.
struct Pen {
    uint32_t color = 0x000000;
    bool null = false;
};

// A solid brush; a null brush fills nothing.
struct Brush {
    uint32_t color = 0xFFFFFF;
    bool null = false;
};

// Drawing modes: how a pen or brush colour P meets the destination D.
constexpr int R2_XORPEN = 7;    // P ^ D
constexpr int R2_COPYPEN = 13;  // P

// Stretch modes. Only COLORONCOLOR, which keeps or drops whole rows and
// columns, is drawn; the others are accepted as settings, as on Windows,
// but a stretched copy refuses to run in them.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

struct DrawingContext {
    Picture* picture = nullptr;
    Pen pen;      // black, as a fresh Windows context has
    Brush brush;  // white
    int drawMode = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    uint32_t textColor = 0x000000;  // what a 0 of a 1-bit source becomes on colour
    uint32_t bkColor = 0xFFFFFF;    // what a 1 becomes; the colour that turns into 1
    // When set, drawing calls change no pixel outside it, as a clip region
    // of one rectangle on Windows; what lies inside comes out as it would
    // without it.
    std::optional<Rect> clip;
    // The union of the rectangles drawing calls wrote to, inside the
    // picture, until its reader takes it; a window shows only that part anew.
    std::optional<Rect> touched;
};

// The picture to draw on, or null when none is selected or its sizes and
// pixel count disagree; drawing calls touch nothing in that case.
inline Picture* SelectedPicture(const DrawingContext& dc) {
    return dc.picture && dc.picture->IsWellFormed() ? dc.picture : nullptr;
}

// The part of the selected picture drawing may change: the picture, cut to
// the clip rectangle.
inline Rect DrawableArea(const DrawingContext& dc, const Picture& p) {
    const Rect whole{0, 0, p.width, p.height};
    return dc.clip ? Intersection(whole, *dc.clip) : whole;
}

// Each returns what it replaced, so a caller can put it back afterwards.
inline Picture* SelectObject(DrawingContext& dc, Picture* picture) { return std::exchange(dc.picture, picture); }
inline Pen SelectObject(DrawingContext& dc, Pen pen) { return std::exchange(dc.pen, pen); }
inline Brush SelectObject(DrawingContext& dc, Brush brush) { return std::exchange(dc.brush, brush); }
inline uint32_t SetTextColor(DrawingContext& dc, uint32_t color) {
    return std::exchange(dc.textColor, color & 0xFFFFFF);
}
inline uint32_t SetBkColor(DrawingContext& dc, uint32_t color) { return std::exchange(dc.bkColor, color & 0xFFFFFF); }

// An unknown mode is refused with 0 and leaves the context as it was.
inline int SetROP2(DrawingContext& dc, int mode) {
    if (mode != R2_XORPEN && mode != R2_COPYPEN) return 0;
    return std::exchange(dc.drawMode, mode);
}
inline int SetStretchBltMode(DrawingContext& dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(dc.stretchMode, mode);
}
