#include "platform/ui/qt/run_on_qt_desktop.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "platform/files/installed_folders.h"
#include "platform/ui/qt/qt_desktop.h"

namespace {

QString& DisplayName() {
    static QString name;
    return name;
}

}  // namespace

QString ProgramDisplayName() { return DisplayName(); }

bool SetUpApplication(const QString& name, const QString& displayName) {
    QCoreApplication::setApplicationName(name);
    DisplayName() = displayName;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    static bool translated = false;  // one translator, however often this runs
    if (translated) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    translated = translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return translated;
}

void RunOnQtDesktop(int& argc, char** argv, const Module& program, const std::function<int(Desktop&)>& body) {
    int code = 0;
    {
        QApplication application(argc, argv);
        // Without Qt's Russian texts the program runs on, with those in English.
        SetUpApplication(QStringLiteral("velmora-tanzuri"), QStringLiteral("Velmora Tanzuri"));
        // Docks and task switchers find the icon and name through the desktop entry.
        QGuiApplication::setDesktopFileName(QStringLiteral("velmora-tanzuri"));
        QtDesktop desktop(program, InstalledSoundModule().value_or(std::filesystem::path()));
        code = body(desktop);
    }
    std::fflush(nullptr);
    std::_Exit(code);
}
