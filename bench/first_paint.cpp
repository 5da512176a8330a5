// The whole program from process start to the first painted board, on the
// real backend and through the program's own start: prints the milliseconds
// at the board's first paint after the deal and closes. bench/start.sh runs
// it beside a trivial Qt program, with the peak memory of both, e.g.
//   sh bench/start.sh build 10
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

#include "bench/since_process_start.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/desktop_run.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/top_window.h"
#include "resources/embedded.h"
#include "shell/program.h"

namespace {

// True once the main window shows the first deal: nothing left to paint and
// the status bar counting its 144 tiles.
bool BoardDealtAndPainted(Ui& ui) {
    Window* main = ui.FindWindow(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE);
    if (!main || main->invalid || ui.HasPendingMessages()) return false;
    for (Window* w : ui.Windows())
        if (w->statusBar() && !w->statusBar()->parts.empty())
            return w->statusBar()->parts[0].text.find("144") != std::string::npos;
    return false;
}

// Qt's paint of the board's widget once the board is dealt: the moment the
// pixels go to the window system, as the trivial program's first paint.
class FirstBoardPaint final : public QObject {
public:
    explicit FirstBoardPaint(Ui& ui) : ui_(ui) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && dynamic_cast<SurfaceWidget*>(watched) &&
            BoardDealtAndPainted(ui_)) {
            done_ = true;
            std::printf("first painted board: %.1f ms after process start\n", MsSinceProcessStart());
            std::fflush(stdout);
            ui_.PostQuitMessage(0);
        }
        return false;
    }

private:
    Ui& ui_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    RunAndExit(argc, argv, [](QtBackend& backend, int, char**) {
        const ProgramModule program(EmbeddedResources());
        Ui ui(backend, program);
        Registry registry(RegistryFoldersFromEnvironment());
        FirstBoardPaint watch(ui);
        qApp->installEventFilter(&watch);
        return RunProgram(ui, registry, program);
    });
}
