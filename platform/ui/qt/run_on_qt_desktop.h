// The program's run on the Qt desktop: the application, its names and the
// language of Qt's own texts, and the quick end.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <string>

class Desktop;
class Module;

// Makes the QApplication (which takes Qt's own options out of argc and
// argv), sets it up and makes the desktop, runs body, lets both go and ends
// the process with body's result. The libraries' own teardown at process
// exit is skipped: Qt's audio output waits on the sound server there and can
// hang or abort. Whatever must reach a disk is written in body. When Qt
// cannot open the display, the process ends with 1 after one line on
// standard error (NoDisplayText), Qt's own messages left out.
[[noreturn]] void RunOnQtDesktop(int& argc, char** argv, const Module& program,
                                 const std::function<int(Desktop&)>& body);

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

// That no display can be opened, naming DISPLAY and WAYLAND_DISPLAY as they are set.
std::string NoDisplayText();

// Qt's own settings (QtProject.conf: the file dialog's history and looks) go
// to folder, the program's settings folder, instead of the user's
// configuration folder at large. Before any dialog opens.
void KeepQtSettingsIn(const std::filesystem::path& folder);
