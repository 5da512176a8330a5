// The board display with no window system: the in-memory UI backend, the
// program's own resources and a game core that tells nobody anything.
#pragma once

#include "display/display.h"
#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"
#include "tools/cli/quiet_host.h"

struct HeadlessDisplay {
    HeadlessBackend backend;
    ProgramModule program{EmbeddedResources()};
    Ui ui{backend, program};
    QuietHost host;
    DisplaySettings settings;
    Game game{host};
    Display display{settings, program};
};
