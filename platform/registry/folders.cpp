/*
 * Works out where the user's and the machine's branch files live. For each, a variable of the
 * program's own is taken as it stands, and only when it is unset or empty are the fallbacks tried.
 * The environment comes in as a function, so the rules do not depend on getenv. No folder is
 * created here; the built-in one is only probed.
 */
#include "platform/registry/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* PROGRAM_FOLDER = "velmora-tanzuri";

// An unset variable and one set to nothing both give an empty path, so callers test only for
// empty.
std::filesystem::path Variable(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home(const EnvironmentLookup& environment) {
    std::filesystem::path home = Variable(environment, "HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// The folder exists and can be written, or could be created: its nearest
// existing ancestor is a folder we may write.
bool CanWriteFolder(std::filesystem::path folder) {
    std::error_code error;
    // Climbs to the nearest path that exists: /srv/a/b with only /srv present is judged by /srv.
    while (!std::filesystem::exists(folder, error)) {
        // The parent of the root is the root itself, so without this test the climb could go on
        // for ever.
        if (!folder.has_relative_path()) return false;
        folder = folder.parent_path();
    }
    return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::filesystem::path XdgFolder(const EnvironmentLookup& environment, const char* name, const char* underHome) {
    std::filesystem::path folder = Variable(environment, name);
    // An empty path is not absolute, so an unset variable falls to the default too.
    return folder.is_absolute() ? folder : Home(environment) / underHome;
}

RegistryFolders ResolveRegistryFolders(const EnvironmentLookup& environment,
                                       const std::filesystem::path& builtInMachineFolder) {
    RegistryFolders folders;
    folders.user = Variable(environment, "TANZURI_USER_DIR");
    if (folders.user.empty()) folders.user = XdgFolder(environment, "XDG_CONFIG_HOME", ".config") / PROGRAM_FOLDER;
    folders.machine = Variable(environment, "TANZURI_MACHINE_DIR");
    if (folders.machine.empty()) {
        folders.machine = CanWriteFolder(builtInMachineFolder)
                              ? builtInMachineFolder
                              : XdgFolder(environment, "XDG_DATA_HOME", ".local/share") / PROGRAM_FOLDER;
    }
    return folders;
}

RegistryFolders RegistryFoldersFromEnvironment() {
    return ResolveRegistryFolders([](const char* name) { return std::getenv(name); }, TANZURI_MACHINE_REGISTRY_DIR);
}
