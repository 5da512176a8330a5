#include "platform/ui/qt/run_on_qt_desktop.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/qt/application_setup.h"
#include "platform/ui/qt/qt_desktop.h"

void RunOnQtDesktop(int& argc, char** argv, const Module& program, const std::function<int(Desktop&)>& body) {
    int code = 0;
    {
        QApplication application(argc, argv);
        // Without Qt's Russian texts the program runs on, with those in English.
        SetUpApplication(QStringLiteral("velmora-tanzuri"), QStringLiteral("Velmora Tanzuri"));
        // Docks and task switchers find the icon and name through the desktop entry.
        QGuiApplication::setDesktopFileName(QStringLiteral("velmora-tanzuri"));
        QtDesktop desktop(program);
        code = body(desktop);
    }
    std::fflush(nullptr);
    std::_Exit(code);
}
