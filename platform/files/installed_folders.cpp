/*
 * Finds installed data by joining a fixed relative path to the folder of an executable. The Beside
 * functions only compute a path, while the Installed ones start from the running program and also
 * require the result to exist with the right kind.
 */
#include "platform/files/installed_folders.h"

namespace {

std::filesystem::path Beside(const std::filesystem::path& executable, const char* fromBin) {
    // Purely textual: /opt/bin/game with ../share/x becomes /opt/share/x, without looking at the
    // disk.
    return (executable.parent_path() / fromBin).lexically_normal();
}

// What lies at that path from the running executable's folder, when it is
// there and of the kind asked for.
std::optional<std::filesystem::path> Installed(const char* fromBin, bool folder) {
    std::error_code error;
    // On Linux this link names the running executable, whatever the working directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    std::filesystem::path found = Beside(executable, fromBin);
    // With an error code passed, a failed lookup yields false instead of throwing.
    const bool there =
        folder ? std::filesystem::is_directory(found, error) : std::filesystem::is_regular_file(found, error);
    if (!there) return std::nullopt;
    return found;
}

}  // namespace

std::filesystem::path TileSetsFolderBeside(const std::filesystem::path& executable) {
    return Beside(executable, TANZURI_TILESETS_FROM_BIN);
}

std::filesystem::path LayoutsFolderBeside(const std::filesystem::path& executable) {
    return Beside(executable, TANZURI_LAYOUTS_FROM_BIN);
}

std::optional<std::filesystem::path> InstalledTileSetsFolder() { return Installed(TANZURI_TILESETS_FROM_BIN, true); }

std::optional<std::filesystem::path> InstalledLayoutsFolder() { return Installed(TANZURI_LAYOUTS_FROM_BIN, true); }

std::optional<std::filesystem::path> InstalledSoundModule() { return Installed(TANZURI_SOUND_MODULE_FROM_BIN, false); }
