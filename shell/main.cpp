// Velmora Tanzuri Solitaire on the desktop.
#include <cstdio>
#include <cstdlib>

#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/run_on_qt_desktop.h"
#include "resources/embedded.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace {

// A variable set to an empty string counts as unset. One of the three is enough, so
// QT_QPA_PLATFORM lets a Qt platform chosen by hand start without DISPLAY or WAYLAND_DISPLAY.
bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program's name. An argc of 0 or 1 gives an empty list, where a plain argc - 1
    // could wrap to a huge size.
    const CommandLine line = ReadCommandLine({argv + 1, size_t(argc > 1 ? argc - 1 : 0)});
    switch (line.action) {
        // A failed write returns a negative number, so the exit code is 1 then and 0 otherwise.
        case CommandLine::Action::Help: return std::fputs(USAGE, stdout) < 0;
        case CommandLine::Action::Version: return std::printf("velmora-tanzuri %s\n", TANZURI_VERSION) < 0;
        case CommandLine::Action::Refuse:
            std::fprintf(stderr, "velmora-tanzuri: %s\n%s", line.fault.c_str(), USAGE);
            return 2;
        case CommandLine::Action::Run: break;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "velmora-tanzuri: %s\n", NoDisplayText().c_str());
        return 1;
    }
    const ProgramModule program(EmbeddedResources());
    // Qt sees no arguments: the command line is the program's alone.
    int qtArgc = 1;
    const RegistryFolders folders = RegistryFoldersFromEnvironment();
    KeepQtSettingsIn(folders.user);
    RunOnQtDesktop(qtArgc, argv, program, [&](Desktop& desktop) {
        Registry registry(folders);
        return RunProgram(desktop, registry, program, line.file);
    });
}
