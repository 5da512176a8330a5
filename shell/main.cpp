// Velmora Tanzuri Solitaire on the desktop.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_backend.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "velmora-tanzuri: no display to open a window on; try: xvfb-run make play\n");
        return 1;
    }
    QApplication application(argc, argv);
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    Registry registry(RegistryFoldersFromEnvironment());
    return RunProgram(ui, registry, program);
}
