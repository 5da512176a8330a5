// The application shell's state for one run: the services it talks to and
// the pieces of the program it wires together.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/game.h"
#include "display/display.h"
#include "display/jpeg/progress_box.h"
#include "platform/files/installed_folders.h"
#include "platform/module/module.h"
#include "platform/registry/registry.h"
#include "platform/ui/styles.h"
#include "platform/ui/ui.h"
#include "records/fireworks.h"
#include "records/scores.h"
#include "shell/settings.h"

// The keyboard's focused tile, and whether its frame shows.
struct BoardFocus {
    TileIndex tile = NO_TILE;  // where the keys act; none before the first key or click
    bool shown = false;        // from a board key to the next mouse click
};

struct Shell {
    Ui& ui;
    Registry& registry;
    const Module& program;
    Settings& settings;
    Game& game;
    Display& display;

    int32_t cursorBeforeBusy = IDC_ARROW;  // BeginBusy keeps it for EndBusy
    ScoreTable scores = [] {               // empty until read, even if never read
        ScoreTable table;
        ClearScores(table);
        return table;
    }();
    ScoreTable storedScores = scores;  // the table as the store last held it
    TFireworks fireworks{};
    std::vector<SparkDot> sparksShown{};  // as the last fireworks frame painted them
    BoardFocus focus{};
    std::array<COLORREF, 16> customColors = [] {  // the colour dialog's, kept for the run
        std::array<COLORREF, 16> colors;
        colors.fill(0xFFFFFF);
        return colors;
    }();
    // Where the tile-set dialog opens; none when the program has no such folder.
    std::optional<std::filesystem::path> installedTileSets = InstalledTileSetsFolder();
    // Null until made, or when they could not be.
    Window* toolBar = nullptr;
    Window* statusBar = nullptr;

    Window* main = nullptr;  // the main window, once made
    ProgressBox progressBox{};

    Window* mainWindow() const { return main; }
};
