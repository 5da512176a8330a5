// Just enough JSON for the companion's outputs: compact, one object a line.
#pragma once

#include <string>

#include "core/board.h"

class JsonArray {
public:
    JsonArray& add(const std::string& raw);  // an already formatted value
    std::string str() const { return "[" + body_ + "]"; }

private:
    std::string body_;
};

std::string JsonPosition(TileIndex t);            // [x,y,z]
std::string JsonTile(TileIndex t, int32_t kind);  // [x,y,z,kind]
std::string JsonString(const std::string& utf8);
std::string JsonTiles(const Board& board);  // every tile in scan order
