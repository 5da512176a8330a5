#include "core/flow_pause.h"

#include "core/flow_access.h"
#include "core/flow_state.h"
#include "core/game_host.h"

void TogglePause(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.paused) {
        EndPause(game);
    } else {
        if (!CanPause(g.state)) return;
        g.paused = true;
        g.rightLineShown = false;  // the button's release may come after the pause ends
        g.host.SetCommandChecked(CMD_PAUSE, true);
    }
    g.host.BoardChanged();
}
