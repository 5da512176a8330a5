// A later copy of a program: asks the running copy for the window of the
// class and title given, handing it the file named third (if any), and exits
// 0 when that copy had the window, 1 when not.
#include <QApplication>

#include <optional>

#include "platform/module/program_module.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    QApplication app(argc, argv);
    QtBackend backend;
    ProgramModule program{std::span<const EmbeddedResource>{}};  // a program with no resources
    Ui ui(backend, program);
    return ui.ActivateRunningCopy(argv[1], argv[2], argc == 4 ? argv[3] : "") ? 0 : 1;
}
