// Velmora Tanzuri Solitaire on the desktop.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/run_on_qt_desktop.h"
#include "resources/embedded.h"
#include "shell/program.h"

namespace {

bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

constexpr const char* USAGE =
    "usage: velmora-tanzuri [FILE.tzs]\n"
    "Mahjong solitaire on the turtle heap of 144 tiles. FILE.tzs, when given, is a saved game to load;\n"
    "a copy of the game that already runs loads it instead.\n"
    "  --help     this text\n"
    "  --version  the program's version\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return std::fputs(USAGE, stdout) < 0;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return std::printf("velmora-tanzuri %s\n", TANZURI_VERSION) < 0;
    if (!HasDisplay()) {
        std::fprintf(stderr, "velmora-tanzuri: no display to open a window on; try: xvfb-run make play\n");
        return 1;
    }
    const ProgramModule program(EmbeddedResources());
    RunOnQtDesktop(argc, argv, program, [&](Desktop& desktop) {
        // Qt has taken its own options out; what is left is ours.
        if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
            std::fputs(USAGE, stderr);
            return 2;
        }
        Registry registry(RegistryFoldersFromEnvironment());
        return RunProgram(desktop, registry, program, argc == 2 ? argv[1] : "");
    });
}
