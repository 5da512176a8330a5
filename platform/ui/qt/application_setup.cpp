#include "platform/ui/qt/application_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool SetUpApplication(const QString& name) {
    // The name, not the display name: Qt would add a display name to every
    // caption ("Таблица рекордов — ..."), while an unset one reads the name.
    QCoreApplication::setApplicationName(name);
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
