// The board display with no window system: the program's own resources and
// a game core that tells nobody anything.
#pragma once

#include "display/display.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"
#include "tools/cli/quiet_host.h"

struct HeadlessDisplay {
    ProgramModule program{EmbeddedResources()};
    QuietHost host;
    DisplaySettings settings;
    Game game{host};
    Display display{settings, program};
};
