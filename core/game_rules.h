// The player's choices that the rules of play read. The game keeps its own
// copy, set through SetGameRules; the shell takes it from the settings and
// stores the cheat back, which every new game switches off.
#pragma once

struct GameRules {
    bool hints = true;              // the hint command shows the free pairs
    bool rightButtonHints = false;  // the right button shows a free tile's partners
    bool cheat = false;             // any two free tiles make a pair, and no dead end is announced
    bool winnableOnly = false;      // a new random game is one the verdicts know winnable
};
