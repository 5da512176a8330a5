// The application shell's state for one run: the services it talks to and
// the pieces of the program it wires together.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "display/display.h"
#include "platform/files/installed_folders.h"
#include "platform/module/module.h"
#include "platform/registry/registry.h"
#include "platform/templates/styles.h"
#include "platform/ui/desktop.h"
#include "records/fireworks.h"
#include "records/scores.h"
#include "shell/settings.h"
#include "shell/solver_search.h"

// The keyboard's focused tile, and whether its frame shows.
struct BoardFocus {
    TileIndex tile = NO_TILE;  // where the keys act; none before the first key or click
    bool shown = false;        // from a board key to the next mouse click
};

struct Shell {
    Desktop& desktop;
    Registry& registry;
    const Module& program;
    Settings& settings;
    Game& game;
    Display& display;

    ScoreTable scores = [] {  // empty until read, even if never read
        ScoreTable table;
        ClearScores(table);
        return table;
    }();
    ScoreTable storedScores = scores;  // the table as the store last held it
    TFireworks fireworks{};
    std::vector<SparkDot> sparksShown{};  // as the last fireworks frame painted them
    BoardFocus focus{};
    SolverSearch solverSearch{};
    bool minimised = false;                       // the main window, as it last told
    std::array<COLORREF, 16> customColors = [] {  // the colour dialog's, kept for the run
        std::array<COLORREF, 16> colors;
        colors.fill(0xFFFFFF);
        return colors;
    }();
    std::string savedGamesFolder{};  // where the last saved game went; none before the first
    // Where the tile-set dialog opens; none when the program has no such folder.
    std::optional<std::filesystem::path> installedTileSets = InstalledTileSetsFolder();
};
