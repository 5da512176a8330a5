// Where the two branch files live.
//
// The user's branch: $TANZURI_USER_DIR, else $XDG_CONFIG_HOME/velmora-tanzuri
// (default ~/.config). The machine-wide branch: $TANZURI_MACHINE_DIR, else the
// folder chosen when the program was built, else, when that cannot be written,
// $XDG_DATA_HOME/velmora-tanzuri (default ~/.local/share).
#pragma once

#include <filesystem>
#include <functional>

struct RegistryFolders {
    std::filesystem::path user;
    std::filesystem::path machine;
};

// Looks an environment variable up; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// An XDG base folder: the variable when it holds an absolute path, as the XDG
// rules ask, else underHome below the home folder.
std::filesystem::path XdgFolder(const EnvironmentLookup& environment, const char* name, const char* underHome);

RegistryFolders ResolveRegistryFolders(const EnvironmentLookup& environment,
                                       const std::filesystem::path& builtInMachineFolder);

// The folders for this process's environment and the built-in machine folder.
RegistryFolders RegistryFoldersFromEnvironment();
