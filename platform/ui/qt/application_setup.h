// What the application says of itself and the language of Qt's own texts.
#pragma once

#include <QString>

// Names the application (the caption of a box whose own is empty) and has
// Qt's own dialogs, standard buttons and date formats speak Russian whatever
// the system's locale, as every text of the program does. False when Qt's
// Russian translations (Debian's qt6-translations-l10n) are not installed:
// the program runs on, with Qt's texts in English.
bool SetUpApplication(const QString& name);
