#include "platform/files/installed_folders.h"

std::filesystem::path TileSetsFolderBeside(const std::filesystem::path& executable) {
    return (executable.parent_path() / TANZURI_TILESETS_FROM_BIN).lexically_normal();
}

std::filesystem::path LayoutsFolderBeside(const std::filesystem::path& executable) {
    return (executable.parent_path() / TANZURI_LAYOUTS_FROM_BIN).lexically_normal();
}

namespace {

std::optional<std::filesystem::path> Executable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable;
}

}  // namespace

std::optional<std::filesystem::path> InstalledTileSetsFolder() {
    const auto executable = Executable();
    if (!executable) return std::nullopt;
    std::filesystem::path folder = TileSetsFolderBeside(*executable);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> InstalledLayoutsFolder() {
    const auto executable = Executable();
    if (!executable) return std::nullopt;
    std::filesystem::path folder = LayoutsFolderBeside(*executable);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> InstalledSoundModule() {
    const auto executable = Executable();
    if (!executable) return std::nullopt;
    std::filesystem::path module = (executable->parent_path() / TANZURI_SOUND_MODULE_FROM_BIN).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(module, error)) return std::nullopt;
    return module;
}
