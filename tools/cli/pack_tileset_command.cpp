#include "tools/cli/pack_tileset_command.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files/whole_file.h"
#include "tools/cli/json.h"
#include "tools/packer/tile_set_packer.h"

namespace {

// A manifest is a dozen short lines.
constexpr size_t MAX_MANIFEST_BYTES = 64 * 1024;

int Refuse(const std::string& error) {
    std::printf("{\"ok\":false,\"error\":%s}\n", JsonString(error).c_str());
    return 1;
}

// The module replaces only a regular file: renamed over a device, a FIFO or
// a symlink it would put a plain file in its place (as root, /dev/null).
// A path that cannot be looked at is left to the write, which says why.
bool MayReplace(const std::filesystem::path& out) {
    struct stat info {};
    return lstat(out.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

}  // namespace

int RunPackTilesetCommand(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "-o") {
        std::fprintf(stderr, "tanzuri-cli: %s\n", PACK_TILESET_USAGE);
        return 2;
    }
    const std::filesystem::path manifestPath = args[0];
    const std::filesystem::path out = args[2];
    const std::optional<std::vector<uint8_t>> text = ReadFileHead(manifestPath, MAX_MANIFEST_BYTES + 1);
    if (!text) return Refuse(manifestPath.string() + ": cannot be read");
    if (text->size() > MAX_MANIFEST_BYTES) return Refuse(manifestPath.string() + ": too long for a manifest");

    auto manifest = ParseManifest(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                  manifestPath.parent_path());
    if (const std::string* error = std::get_if<std::string>(&manifest))
        return Refuse(manifestPath.string() + ": " + *error);
    auto module = PackTileSet(std::get<TileSetManifest>(manifest));
    if (const std::string* error = std::get_if<std::string>(&module))
        return Refuse(manifestPath.string() + ": " + *error);
    const std::vector<uint8_t>& bytes = std::get<std::vector<uint8_t>>(module);
    if (!MayReplace(out)) return Refuse(out.string() + ": exists and is not a regular file");
    if (const int error =
            ReplaceFileContents(out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        error != 0)
        return Refuse(out.string() + ": cannot be written: " + std::strerror(error));
    std::printf("{\"ok\":true,\"path\":%s,\"bytes\":%zu}\n", JsonString(out.string()).c_str(), bytes.size());
    return 0;
}
