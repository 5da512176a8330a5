// The whole program from process start to the first painted board, on the
// Qt desktop and through the program's own start: prints the milliseconds
// once the board widget's first paint of the deal is done, and closes.
// bench/start.sh runs it beside a trivial Qt program, with the peak memory
// of both, e.g.
//   sh bench/start.sh build 10
#include <QApplication>
#include <QEvent>

#include <cstdio>

#include "bench/since_process_start.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_status_bar.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "platform/ui/qt/run_on_qt_desktop.h"
#include "resources/embedded.h"
#include "shell/program.h"

namespace {

// The board widget's paint once the deal is there (the status bar counts its
// 144 tiles), timed when the program has composed its pixels and Qt drawn
// them: the moment they go to the window system, as the trivial program's.
class FirstBoardPaint final : public QObject {
public:
    explicit FirstBoardPaint(QtDesktop& desktop) : desktop_(desktop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint || !dynamic_cast<BoardWidget*>(watched)) return false;
        const MainWindow* window = desktop_.mainWindow();
        if (!window || !window->status().Text(0).contains(QStringLiteral("144"))) return false;
        done_ = true;
        watched->event(event);  // the paint itself, inside Qt's own
        std::printf("first painted board: %.1f ms after process start\n", MsSinceProcessStart());
        std::fflush(stdout);
        desktop_.Quit(0);
        return true;
    }

private:
    QtDesktop& desktop_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const ProgramModule program(EmbeddedResources());
    RunOnQtDesktop(argc, argv, program, [&](Desktop& desktop) {
        Registry registry(RegistryFoldersFromEnvironment());
        FirstBoardPaint watch(static_cast<QtDesktop&>(desktop));
        qApp->installEventFilter(&watch);
        const int code = RunProgram(desktop, registry, program);
        qApp->removeEventFilter(&watch);
        return code;
    });
}
