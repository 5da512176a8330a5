// What the application says of itself and the language of Qt's own texts.
#pragma once

#include <QString>

// Names the application and has Qt's own dialogs, standard buttons and date
// formats speak Russian whatever the system's locale, as every text of the
// program does. `name` is the window class the desktop matches to the
// program's entry; `displayName` is the caption of a box whose own is empty.
// Qt's own display name stays unset, as X11 windows would carry it after
// every title. False when Qt's Russian translations (Debian's
// qt6-translations-l10n) are not installed: Qt's texts stay in English.
bool SetUpApplication(const QString& name, const QString& displayName);
// The displayName given above.
QString ProgramDisplayName();
