// The saved-game file: a plain little-endian image of the game in play, with
// no header, and the checks a file must pass before it may become the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/board.h"
#include "core/game.h"

constexpr size_t SAVED_GAME_BYTES = 11926;
using SavedGameImage = std::array<uint8_t, SAVED_GAME_BYTES>;

// A clock beyond this is no game anyone played; the margin keeps the clock
// in seconds well inside 32 bits as it runs on.
constexpr int32_t MAX_SAVED_HOURS = 99999;

// What a file holds, once read and checked.
using SavedGame = GameRecord;

struct SavedGameReading {
    std::optional<SavedGame> game;
    std::string error;  // why the bytes were refused; empty when they were not
};

SavedGameImage EncodeSavedGame(const Game& g);

// Takes only a game that can be played on: the limits of each field, tiles
// only on the turtle heap and no more of a kind than a full set holds, as
// many tiles as the count says, and a history in use that puts back every
// removed tile on an empty cell, back to a full deal.
SavedGameReading DecodeSavedGame(std::span<const uint8_t> bytes);
