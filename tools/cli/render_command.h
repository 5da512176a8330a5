// tanzuri-cli render: a deal painted as the board display paints it, to PNG.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* RENDER_USAGE =
    "usage: tanzuri-cli render N --size WxH [--outline] [--tileset PATH] [--color RRGGBB | --background FILE.jpg] "
    "[--removed K] -o OUT.png";

// args: what follows "render" on the command line. Prints one JSON line on
// success (0); a usage error is one line on standard error (2), a file or
// tile set that cannot be used another (1).
int RunRenderCommand(const std::vector<std::string>& args);
