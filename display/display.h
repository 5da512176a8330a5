// The board display's state for one run: geometry, tile set, prepared faces,
// the off-screen frame, the backgrounds and the end picture. The program
// makes one and passes it to every display operation, with the board and
// the game's state where they are painted. It reads the settings and writes
// none; it tells of errors by the values it returns and never in a box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/decoding.h"
#include "display/display_settings.h"
#include "display/faces.h"
#include "display/geometry.h"
#include "display/jpeg/jpeg_loader.h"
#include "display/tile_set.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/picture.h"
#include "platform/module/module.h"

struct Display {
    Display(const DisplaySettings& settings, const Module& program) : settings(settings), program(program) {}
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const DisplaySettings& settings;
    const Module& program;  // the built-in tile set and pictures
    JpegLoader jpeg;        // the shell lays its progress box over it

    BoardGeometry geometry;
    CurrentTileSet tileSet;
    PreparedFaces faces;

    // The frame is as large as the screen in device pixels, so no window size needs a new one.
    std::optional<Picture> frame;
    DrawingContext frameDc;
    DrawingContext sourceDc;
    Pen outlinePen{0x000000, false};

    Brush backgroundBrush;
    std::optional<Picture> backgroundPicture;  // kept while the colour is shown
    std::optional<Picture> endPicture;         // loaded when first shown

    // Where the window's marks and the keyboard's ring were last painted, one
    // box for each, so a change of them paints only there.
    std::vector<Rect> markBoxes;
};

// How the start went, for the shell to tell the player.
struct DisplayStart {
    bool anyTileSet = false;      // false: not even the built-in set, and nothing more was done
    bool tileSetRefused = false;  // the set the settings name is not the one in force
    std::string tileSetDecoderMessage;
    std::string backgroundDecoderMessage;
    explicit operator bool() const { return anyTileSet; }
};

// Start-up: a frame of the client area's size, the brush, the tile set the
// settings name (else the built-in one), the background picture, and the
// layout for the client area. The pictures are decoded within `decoding`.
DisplayStart InitDisplay(Display& d, const LayoutInput& client, const AroundDecoding& decoding = {});
// The client area has another size: a frame of that size.
void RecreateFrame(Display& d, Size size);
// The geometry for the client area in the tile set's proportions, less the
// bars that the bar fields describe.
void LayoutBoard(Display& d, LayoutInput client);
// Deletes every picture and tool of the display.
void ReleaseDisplay(Display& d);

// The frame and source context, as large as the client area in device pixels.
void CreateFrame(Display& d, Size size);

// The faces and sides at the current geometry, replacing the previous ones.
void PrepareFaces(Display& d);
