/*
 * Runs the program's body between the making of a QApplication and the end of the process. The
 * application is made under a handler that holds Qt's messages back and are shown once the earlier
 * handler is in place again. Names, locale and translations are set before the desktop is made,
 * and body then works on that desktop. The inner block destroys the desktop before the
 * application, and the process ends after both with body's code.
 */
#include "platform/ui/qt/run_on_qt_desktop.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/installed_folders.h"
#include "platform/ui/qt/qt_desktop.h"

namespace {

QString& DisplayName() {
    // Built at the first call and returned by reference: SetUpApplication writes through it,
    // ProgramDisplayName hands out a copy.
    static QString name;
    return name;
}

// Qt's messages while the application is made, kept back: when it cannot
// open the display its own words are for developers, and it aborts.
std::vector<std::pair<QtMsgType, QString>>& HeldMessages() {
    static std::vector<std::pair<QtMsgType, QString>> held;
    return held;
}

// A fatal message during the making is taken as the display that cannot be opened. Ending here
// keeps Qt from aborting once the handler returns.
void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        HeldMessages().emplace_back(type, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), NoDisplayText().c_str());
    std::_Exit(1);
}

// Made without the messages of its making, which follow once it stands.
class QuietlyMadeApplication {
public:
    // Members are made in the order of their declaration, so the handler is in place before
    // application_ is made. With the two fields swapped, Qt's messages would go straight out.
    QuietlyMadeApplication(int& argc, char** argv)
        : previous_(qInstallMessageHandler(HoldMessage)), application_(argc, argv) {
        qInstallMessageHandler(previous_);
        // The exchange leaves the held list empty.
        for (const auto& [type, text] : std::exchange(HeldMessages(), {}))
            qt_message_output(type, QMessageLogContext(), text);
    }

private:
    QtMessageHandler previous_;
    QApplication application_;
};

}  // namespace

QString ProgramDisplayName() { return DisplayName(); }

std::string NoDisplayText() {
    // An empty variable counts as unset. With DISPLAY=:0 and an empty WAYLAND_DISPLAY the text
    // ends in "(DISPLAY=:0, WAYLAND_DISPLAY unset)".
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const auto value = [&](const char* name) {
        return set(name) ? std::string(name) + "=" + std::getenv(name) : std::string(name) + " unset";
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "no display can be opened: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "no display can be opened (" + value("DISPLAY") + ", " + value("WAYLAND_DISPLAY") + ")";
}

bool SetUpApplication(const QString& name, const QString& displayName) {
    QCoreApplication::setApplicationName(name);
    DisplayName() = displayName;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    static bool translated = false;  // one translator, however often this runs
    // Only a successful load sets the flag, so after a failed one the next call tries again.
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

void KeepQtSettingsIn(const std::filesystem::path& folder) {
    const QString path = QString::fromStdString(folder.string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

void RunOnQtDesktop(int& argc, char** argv, const Module& program, const std::function<int(Desktop&)>& body) {
    int code = 0;
    {
        // HoldMessage prints this name, so it is set before the application is made.
        QCoreApplication::setApplicationName(QStringLiteral("velmora-tanzuri"));
        const QuietlyMadeApplication application(argc, argv);
        // Without Qt's Russian texts the program runs on, with those in English.
        SetUpApplication(QStringLiteral("velmora-tanzuri"), QStringLiteral("Velmora Tanzuri"));
        // Docks and task switchers find the icon and name through the desktop entry.
        QGuiApplication::setDesktopFileName(QStringLiteral("velmora-tanzuri"));
        QtDesktop desktop(program, InstalledSoundModule().value_or(std::filesystem::path()));
        code = body(desktop);
    }
    // _Exit flushes no stdio buffers, so all output streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}
