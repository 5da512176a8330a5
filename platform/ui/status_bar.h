// A status bar as data: parts with fixed right edges and a text per part.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct StatusPart {
    int32_t rightEdge = -1;  // client x just past the part; -1 runs to the bar's end
    std::string text;        // UTF-8
    uint32_t style = 0;      // 0 sunken, SBT_NOBORDERS, SBT_POPOUT
};

struct StatusBar {
    std::vector<StatusPart> parts;  // Windows starts a bar with one part
    uint16_t controlId = 0;
};

// SB_SETPARTS: at most 256 parts, as Windows allows; texts of parts that
// stay are kept. False (and nothing changed) for no parts or too many.
bool SetStatusParts(StatusBar& bar, std::span<const int32_t> rightEdges);

// SB_SETTEXT: false for a part that does not exist.
bool SetStatusText(StatusBar& bar, int32_t part, std::string text, uint32_t style = 0);
