/*
 * Builds the text of the game's menu entry, taking the command and the icon name from the one
 * constant so that both match the installed files; the Russian values are plain bytes of this
 * source, which must stay UTF-8.
 */
#include "tools/assets/icons/desktop_entry.h"

QByteArray DesktopEntry() {
    // Held as a QByteArray so that the + below joins strings; a literal plus the raw pointer would
    // not compile.
    const QByteArray name(DESKTOP_NAME);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.4\n"
           "Name=Velmora Tanzuri Solitaire\n"
           "Name[ru]=Пасьянс Velmora Tanzuri\n"
           "GenericName=Mahjong Solitaire\n"
           "GenericName[ru]=Пасьянс маджонг\n"
           "Comment=Clear the turtle of 144 tiles pair by pair\n"
           "Comment[ru]=Разберите черепаху из 144 фишек, снимая пары\n"
           "Exec=" +
           name +
           " %f\n"
           "Icon=" +
           name +
           "\n"
           "Terminal=false\n"
           "Categories=Game;BoardGame;\n"
           "MimeType=application/x-velmora-tanzuri-save;\n"
           "Keywords=mahjong;solitaire;tiles;\n"
           "Keywords[ru]=маджонг;пасьянс;фишки;\n";
}
