/*
 * Builds one ordered list of folders from the installed game, the user's data folder and the
 * system data folders, tags each with an origin and a file format, and hands it to FindLayouts.
 * Each result, usable or not, becomes one JSON line on standard output. The folder list comes from
 * the environment, so two users can get different results.
 */
#include "tools/cli/layouts_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/layout_files.h"
#include "platform/files/installed_folders.h"
#include "platform/registry/folders.h"
#include "tools/cli/json.h"

namespace fs = std::filesystem;

namespace {

// XDG_DATA_DIRS as the XDG rules read it, with Debian's older games folder.
std::vector<fs::path> SystemDataFolders() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    // An unset and an empty variable both mean the default pair. Relative and empty entries are
    // dropped below: "/opt/share::data" leaves /opt/share, and then /usr/share/games is added.
    std::stringstream list(value && *value ? value : "/usr/local/share:/usr/share");
    std::vector<fs::path> folders;
    for (std::string folder; std::getline(list, folder, ':');)
        if (fs::path(folder).is_absolute()) folders.emplace_back(folder);
    folders.emplace_back("/usr/share/games");
    return folders;
}

std::vector<LayoutFolder> LayoutFolders() {
    const fs::path userData =
        XdgFolder([](const char* name) { return std::getenv(name); }, "XDG_DATA_HOME", ".local/share");
    std::vector<LayoutFolder> folders;
    if (const std::optional<fs::path> installed = InstalledLayoutsFolder())
        folders.push_back({*installed, "velmora-tanzuri", LayoutFormat::Ours});
    folders.push_back({userData / "velmora-tanzuri/layouts", "player", LayoutFormat::Ours});
    const std::vector<fs::path> system = SystemDataFolders();
    for (const fs::path& data : system) {
        folders.push_back({data / "kmahjongg/layouts", "kmahjongg", LayoutFormat::KMahjongg});
        folders.push_back({data / "kmahjongglib/layouts", "kmahjongg", LayoutFormat::KMahjongg});
    }
    // The user's own kmahjongg folder comes after the system ones, while the player's folder for
    // this game comes before them.
    folders.push_back({userData / "kmahjongg/layouts", "kmahjongg", LayoutFormat::KMahjongg});
    for (const fs::path& data : system) {
        folders.push_back({data / "gnome-mahjongg", "gnome-mahjongg", LayoutFormat::Gnome});
        folders.push_back({data / "gnome-mahjongg/maps", "gnome-mahjongg", LayoutFormat::Gnome});
    }
    return folders;
}

std::string FoundJson(const FoundLayout& found) {
    std::string json = "{\"path\":" + JsonString(found.path.string()) + ",\"origin\":" + JsonString(found.origin);
    if (!found.name.empty()) json += ",\"name\":" + JsonString(found.name);
    // An entry without a layout ends here with its error, so the code below may dereference
    // found.layout.
    if (!found.layout) return json + ",\"error\":" + JsonString(found.error) + "}";
    const LayoutSize size = SizeOf(*found.layout);
    return json + ",\"places\":" + std::to_string(found.layout->places.size()) +
           ",\"size\":" + JsonArray().add(std::to_string(size.width)).add(std::to_string(size.height)).str() +
           ",\"layers\":" + std::to_string(size.layers) + "}";
}

}  // namespace

int RunLayoutsCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "tanzuri-cli: %s\n", LAYOUTS_USAGE);
        return 2;
    }
    for (const FoundLayout& found : FindLayouts(LayoutFolders())) {
        std::printf("%s\n", FoundJson(found).c_str());
        if (!found.layout)
            std::fprintf(stderr, "tanzuri-cli: left out %s: %s\n", found.path.c_str(), found.error.c_str());
    }
    // Left-out layouts don't change the exit code. Flushing here lets a failed write of buffered
    // lines end in 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
