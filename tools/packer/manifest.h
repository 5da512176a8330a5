// The text file that describes a tile set to the packer: one "Key = value"
// per line, keys named after the module's exports and resources, "#" starts
// a comment line. Picture paths are relative to the manifest's folder and
// stay inside it: no absolute path, no ".." component.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

struct TileSetManifest {
    int32_t version = 200;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tileDepth = 0;
    int32_t needOutline = 0;
    std::string names;  // UTF-8; repeated "Names" lines are joined with CR LF
    std::filesystem::path faces, bottom, left;
};

// The manifest, or what is wrong with it, naming the line.
std::variant<TileSetManifest, std::string> ParseManifest(std::string_view text, const std::filesystem::path& folder);
