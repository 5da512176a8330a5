// The tile-set modules that fixtures/mingw/build.sh makes with the mingw-w64
// cross compilers: the committed copies, and the ones rebuilt for this run
// when the compilers are installed. A test target that reads them defines
// MINGW_MODULES_COMMITTED and MINGW_MODULES_BUILT.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/module/fixtures/mingw/tile_sizes.h"

struct MingwModule {
    std::string path;
    bool pe32plus = false;
    bool jpegFaces = false;  // the face sheet as a "JPEG" resource, else a bitmap
};

// The author's text that tileset.c exports.
constexpr const char* kMingwNames = "Built with mingw-w64\r\nfor the tests";

inline std::vector<MingwModule> MingwModules() {
    std::vector<MingwModule> modules;
    for (const std::string folder : {MINGW_MODULES_COMMITTED, MINGW_MODULES_BUILT})
        for (const bool pe32plus : {false, true})
            for (const bool jpeg : {false, true}) {
                const std::string path =
                    folder + "/mingw-" + (pe32plus ? "pe32plus" : "pe32") + "-" + (jpeg ? "jpeg" : "bitmap") + ".tzt";
                if (folder == MINGW_MODULES_COMMITTED || std::filesystem::exists(path))
                    modules.push_back({path, pe32plus, jpeg});
            }
    return modules;
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
