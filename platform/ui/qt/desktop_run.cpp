#include "platform/ui/qt/desktop_run.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/qt/application_setup.h"
#include "platform/ui/qt/qt_backend.h"

void RunAndExit(int argc, char** argv, const std::function<int(QtBackend&, int, char**)>& body) {
    int code = 0;
    {
        QApplication application(argc, argv);
        // Without Qt's Russian texts the program runs on, with those in English.
        SetUpApplication(QStringLiteral("velmora-tanzuri"), QStringLiteral("Velmora Tanzuri"));
        // Docks and task switchers find the icon and name through the desktop entry.
        QGuiApplication::setDesktopFileName("velmora-tanzuri");
        QtBackend backend;
        code = body(backend, argc, argv);
    }
    std::fflush(nullptr);
    std::_Exit(code);
}
