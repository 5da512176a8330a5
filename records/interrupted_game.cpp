/*
 * Carries one unfinished game from one run to the next through a single fixed file.
 * KeepInterruptedGame overwrites that file, and TakeInterruptedGame reads it and then removes it,
 * or renames it when it is damaged, so the fixed name is free for the next game. WorthKeeping only
 * judges a game; neither of the other two calls it.
 */
#include "records/interrupted_game.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "records/game_file_commands.h"

namespace {

// "interrupted-2027-01-03-214501.tzs": the moment it was found damaged.
std::string DatedName(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "interrupted-%Y-%m-%d-%H%M%S.tzs", &local);
    return name;
}

}  // namespace

bool WorthKeeping(const Game& g) {
    const GameState s = g.state();
    const bool goesOn = s == GameState::Playing || s == GameState::Hint || s == GameState::NoMoves;
    // An untouched deal still has every tile and is not kept; one removed pair is enough.
    return goesOn && g.tilesLeft() < FULL_BOARD_TILES;
}

int KeepInterruptedGame(const Game& g, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error here.
    if (error) return error.value();
    return WriteGameFile(folder / INTERRUPTED_GAME_FILE, g);
}

std::optional<GameRecord> TakeInterruptedGame(const std::filesystem::path& folder, std::time_t now) {
    const std::filesystem::path file = folder / INTERRUPTED_GAME_FILE;
    bool damaged = false;
    std::optional<GameRecord> record = ReadGameFile(file, damaged);
    std::error_code error;
    if (record) {
        // One that cannot be removed comes back again, rather than be lost.
        std::filesystem::remove(file, error);
        return record;
    }
    if (!damaged) return std::nullopt;  // none kept, or none that can be read
    const std::filesystem::path aside = folder / DatedName(now);
    // The outcome of the move changes only the wording below; the caller gets no game either way.
    std::filesystem::rename(file, aside, error);
    const std::string fate = error ? "it could not be moved aside" : "it is kept as " + aside.string();
    std::fprintf(stderr, "velmora-tanzuri: the interrupted game %s is damaged; %s\n", file.c_str(), fate.c_str());
    return std::nullopt;
}
