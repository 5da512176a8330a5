// What the status bar shows of a game: its four figures while it is in
// play, on show for a hint or played by the demo, and dashes otherwise.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game.h"

struct StatusFigures {
    std::optional<uint32_t> tilesLeft;  // none: dashes
    std::optional<GameClock> clock;
    std::optional<uint16_t> gameNumber;
    std::optional<uint32_t> pairsLeft;  // the pairs the free tiles make now
    friend bool operator==(const StatusFigures&, const StatusFigures&) = default;
};

StatusFigures StatusOf(const Game& g);
