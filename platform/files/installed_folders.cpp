/*
 * Finds the tile sets folder relative to the executable, working on path text alone until the
 * final check that the folder exists.
 */
#include "platform/files/installed_folders.h"

std::filesystem::path TileSetsFolderBeside(const std::filesystem::path& executable) {
    // Normalizing removes the ".." steps without touching the disk.
    return (executable.parent_path() / TANZURI_TILESETS_FROM_BIN).lexically_normal();
}

std::optional<std::filesystem::path> InstalledTileSetsFolder() {
    std::error_code error;
    // Linux links this to the running executable, so the working directory does not matter.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    std::filesystem::path folder = TileSetsFolderBeside(executable);
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}
