/*
 * Reads the score table from the registry folders named by the environment and prints its filled
 * entries as one JSON object.
 */
#include "tools/cli/scores_command.h"

#include <cstdio>

#include "platform/registry/registry.h"
#include "records/scores.h"
#include "tools/cli/json.h"

namespace {

// Pads with zeros to keep the width even: year 2024, month 3, day 7 gives "2024-03-07". snprintf
// cuts off whatever would not fit the buffer.
std::string DateText(const tzScore& entry) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{entry.year}, unsigned{entry.month},
                  unsigned{entry.day});
    return text;
}

std::string EntryJson(const tzScore& entry) {
    const std::string time = JsonArray()
                                 .add(std::to_string(entry.hours))
                                 .add(std::to_string(entry.minutes))
                                 .add(std::to_string(entry.seconds))
                                 .str();
    return "{\"time\":" + time + ",\"date\":" + JsonString(DateText(entry)) +
           ",\"game\":" + std::to_string(entry.gameNumber) + ",\"name\":" + JsonString(ScoreName(entry)) + "}";
}

}  // namespace

int RunScoresCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "tanzuri-cli: %s\n", SCORES_USAGE);
        return 2;
    }
    Registry registry(RegistryFoldersFromEnvironment());
    ScoreTable table;
    ReadScores(registry, table);
    JsonArray entries;
    // Empty slots are skipped rather than printed as blanks, so a table without scores gives an
    // empty array and still exit code 0.
    for (const tzScore& entry : table)
        if (!IsEmptyScore(entry)) entries.add(EntryJson(entry));
    std::printf("{\"scores\":%s}\n", entries.str().c_str());
    return 0;
}
