// Takes the input as a tile-set module and renders a dealt board with it the
// whole way the game goes: module, checks, layout, prepared faces, painted
// frame. A few board sizes, with and without outlines, with tiles removed.
// A refused set falls back to the built-in one; every run must end in a
// picture or a plain refusal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/scratch_file.h"
#include "tools/cli/render_command.h"

namespace {

std::string g_path;

const std::vector<std::vector<std::string>> kRenders = {
    {"--size", "160x120"},
    {"--size", "333x250", "--outline", "--removed", "30"},
    {"--size", "706x530", "--removed", "71"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_path = ScratchPath("tileset.tzt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratch(g_path, data, size);
    for (const std::vector<std::string>& render : kRenders) {
        std::vector<std::string> args = {"7", "--tileset", g_path, "-o", "/dev/null"};
        args.insert(args.end(), render.begin(), render.end());
        const int status = RunRenderCommand(args);
        if (status != 0 && status != 1) std::abort();
    }
    return 0;
}
