/*
 * Builds JSON by joining strings, with no document tree: JsonTiles collects the output of
 * JsonTile, which extends that of JsonPosition, in a JsonArray.
 */
#include "tools/cli/json.h"

#include <cstdio>

JsonArray& JsonArray::add(const std::string& raw) {
    if (!body_.empty()) body_ += ',';
    body_ += raw;
    return *this;
}

std::string JsonPosition(TileIndex t) {
    return "[" + std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z) + "]";
}

std::string JsonTile(TileIndex t, int32_t kind) {
    std::string s = JsonPosition(t);
    // Goes in before the closing bracket: [3,4,0] with kind 7 becomes [3,4,0,7].
    s.insert(s.size() - 1, "," + std::to_string(kind));
    return s;
}

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and be escaped as control
    // characters.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string JsonTiles(const Board& board) {
    JsonArray tiles;
    ForEachCell([&](int x, int y, int z) {
        if (board.at(x, y, z) != CELL_EMPTY) tiles.add(JsonTile({x, y, z}, board.at(x, y, z)));
    });
    return tiles.str();
}
