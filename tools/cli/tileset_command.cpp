/*
 * Opens one module file, reads it as a tile set and prints the outcome as a single JSON line.
 * There are three ways out: a wrong argument count returns 2 with the usage on standard error, a
 * module that cannot be opened or read goes through Refuse with status 1, and a complete reading
 * goes through Answer with status 0.
 */
#include "tools/cli/tileset_command.h"

#include <cstdio>

#include "display/tile_set.h"
#include "platform/module/pe_module.h"
#include "platform/text/cp1251.h"
#include "tools/cli/json.h"

namespace {

int Answer(const std::string& json, int status) {
    std::printf("%s\n", json.c_str());
    return status;
}

int Refuse(const std::string& error) { return Answer("{\"ok\":false,\"error\":" + JsonString(error) + "}", 1); }

}  // namespace

int RunTilesetCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "tanzuri-cli: %s\n", TILESET_USAGE);
        return 2;
    }
    const std::unique_ptr<PeModule> module = PeModule::Open(args[0]);
    if (!module) return Refuse("not a PE file");

    JpegLoader jpeg;
    TileSetReading reading = ReadTileSetModule(jpeg, *module);
    if (!reading.contents) {
        // Taken by reference so the loop strips the trailing newlines in place; an empty message
        // leaves reading.error alone, without a dangling ": ".
        std::string& decoderMessage = reading.decoderMessage;
        while (!decoderMessage.empty() && decoderMessage.back() == '\n') decoderMessage.pop_back();
        return Refuse(decoderMessage.empty() ? reading.error : reading.error + ": " + decoderMessage);
    }
    // The author's text is Windows text, as the About box reads it.
    const TileSetContents& set = *reading.contents;
    return Answer(
        "{\"ok\":true,\"version\":" + std::to_string(set.version) + ",\"tileWidth\":" + std::to_string(set.TileWidth) +
            ",\"tileHeight\":" + std::to_string(set.TileHeight) + ",\"tileDepth\":" + std::to_string(set.TileDepth) +
            ",\"needOutline\":" + std::to_string(set.needOutline) +
            ",\"names\":" + JsonString(WindowsTextToUtf8(set.names)) + "}",
        0);
}
