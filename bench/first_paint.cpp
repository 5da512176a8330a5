// The whole program from process start to the first painted board, on the
// real backend: prints the milliseconds and closes. Run it under
// `/usr/bin/time -v` for the peak memory, e.g.
//   xvfb-run -s "-screen 0 1920x1080x24" /usr/bin/time -v build/bench/first-paint
#include <QApplication>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_backend.h"
#include "resources/embedded.h"
#include "shell/program.h"

namespace {

// Milliseconds since the kernel started this process, so the loader and
// Qt's start-up count too.
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;  // field 22 is the start time
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - double(startTicks) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    Registry registry(RegistryFoldersFromEnvironment());

    // The board is painted once the main window has nothing left to paint
    // after the first deal's status texts were written.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Window* main = ui.FindWindow(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE);
        if (!main || main->invalid || ui.HasPendingMessages()) return;
        bool dealt = false;
        for (Window* w : ui.Windows())
            if (w->statusBar() && !w->statusBar()->parts.empty())
                dealt = w->statusBar()->parts[0].text.find("144") != std::string::npos;
        if (!dealt) return;
        watch.stop();
        std::printf("first painted board: %.1f ms after process start\n", MsSinceProcessStart());
        ui.PostQuitMessage(0);
    });
    watch.start(1);
    return RunProgram(ui, registry, program);
}
