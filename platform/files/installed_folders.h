// Folders and files installed with the program, found from where its executable lies,
// so an installed copy, a moved prefix and the build folder all find theirs.
#pragma once

#include <filesystem>
#include <optional>

// The tile sets' folder for an executable at that path: the install layout's
// data folder seen from its program folder (../share/velmora-tanzuri/tilesets
// for bin/ or games/). The build folder holds a copy laid out the same way.
std::filesystem::path TileSetsFolderBeside(const std::filesystem::path& executable);

// That folder for the running executable, when it exists.
std::optional<std::filesystem::path> InstalledTileSetsFolder();

// Our layouts' folder likewise (../share/velmora-tanzuri/layouts), when it exists.
std::filesystem::path LayoutsFolderBeside(const std::filesystem::path& executable);
std::optional<std::filesystem::path> InstalledLayoutsFolder();

// The sound module for the running executable (../lib/.../velmora-tanzuri/
// tanzuri-sound.so from its program folder), when it is there.
std::optional<std::filesystem::path> InstalledSoundModule();
