/*
 * Sets the application's name and default locale, keeps the display name in a static for later
 * callers, and installs Qt's Russian translation once.
 */
#include "platform/ui/qt/application_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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
    // Only success is remembered, so a call after a failed load tries again.
    if (translated) return true;
    // A translator works only while it lives, so the application object owns it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    translated = translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return translated;
}
