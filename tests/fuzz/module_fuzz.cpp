// Reads any bytes as a tile-set module and makes every lookup the game makes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/module/pe_module.h"

namespace {

const char* const kExports[] = {"Version",     "TileWidth",  "TileHeight", "TileDepth", "NeedOutline",
                                "TilesetSize", "BottomSize", "LeftSize",   "Names"};
const char* const kPictures[] = {"IDB_TILESET", "IDB_BOTTOM", "IDB_LEFT"};

// Touches every byte handed out, so a span reaching past the file shows.
uint32_t Sum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    for (uint8_t b : bytes) sum += b;
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto module = PeModule::FromBytes(std::vector<uint8_t>(data, data + size));
    if (!module) return 0;
    volatile uint32_t sink = 0;
    for (const char* name : kExports) {
        sink = sink + module->ExportValue(name).value_or(0) + module->IsExported(name);
        if (auto text = module->ExportText(name)) sink = sink + uint32_t(text->size());
    }
    for (const char* name : kPictures)
        for (const ResourceKey& type : {ResourceKey(RT_BITMAP), ResourceKey("JPEG")})
            if (auto bytes = module->FindResource(type, name)) sink = sink + Sum(*bytes);
    return 0;
}
