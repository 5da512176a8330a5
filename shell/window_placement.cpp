/*
 * Converts between the settings' form of the window placement, a corner with a size and a show
 * command, and the desktop's, a rectangle of edges with a ShowState.
 */
#include "shell/window_placement.h"

#include "platform/templates/styles.h"

namespace {

// Commands not listed count as Normal. The three minimised ones become one state, so a stored
// SW_MINIMIZE is saved back as SW_SHOWMINIMIZED.
ShowState ShowStateFor(int32_t showCommand) {
    switch (showCommand) {
        case SW_SHOWMAXIMIZED: return ShowState::Maximised;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: return ShowState::Minimised;
        default: return ShowState::Normal;
    }
}

int32_t ShowCommandFor(ShowState state) {
    switch (state) {
        case ShowState::Maximised: return SW_SHOWMAXIMIZED;
        case ShowState::Minimised: return SW_SHOWMINIMIZED;
        case ShowState::Normal: break;
    }
    return SW_SHOWNORMAL;
}

}  // namespace

Placement StoredPlacement(const Settings& s) {
    // PosX 100 with PosW 640 gives a right edge of 740; SavePlacement subtracts it back.
    return {{s.PosX, s.PosY, s.PosX + s.PosW, s.PosY + s.PosH}, ShowStateFor(s.Size)};
}

void SavePlacement(Shell& shell, const Placement& placement) {
    Settings& s = shell.settings;
    if (s.FullScreen) return;
    const Rect& r = placement.normal;
    s.Size = ShowCommandFor(placement.state);
    s.PosX = r.left;
    s.PosY = r.top;
    s.PosW = r.right - r.left;
    s.PosH = r.bottom - r.top;
}

void ApplyWindowMode(Shell& shell) {
    const Settings& s = shell.settings;
    if (s.FullScreen) {
        shell.desktop.SetFullScreen(true);
        return;
    }
    shell.desktop.SetFullScreen(false);
    // Without a positive width and height no placement is applied.
    if (s.PosW > 0 && s.PosH > 0) shell.desktop.PlaceMainWindow(StoredPlacement(s));
}
