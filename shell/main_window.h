// The main window's events: every input enters here and goes to the part of
// the program that owns it; and the two game timers.
#pragma once

#include <string>

#include "platform/ui/desktop.h"
#include "shell/shell.h"

class MainWindowEvents final : public DesktopEvents {
public:
    explicit MainWindowEvents(Shell& shell) : shell_(shell) {}

    void OnCommand(uint16_t command) override;
    void OnPaintBoard(Picture& band, Point origin, const Rect& area) override;
    void OnBoardMouse(const BoardMouse& mouse) override;
    bool OnBoardKey(const BoardKey& key) override;
    void OnBoardResized() override;
    void OnPlacementChanged(const Placement& placement) override;
    void OnTimer(int32_t id) override;
    void OnCloseRequested() override;
    void OnFileHandedOver(const std::string& path) override;
    std::string ToolTipFor(uint16_t command) override;

private:
    // After an input that may have changed the board or the game's state:
    // the screen reader's view, and the timers the state needs.
    void AfterInput(bool boardMayHaveChanged);

    Shell& shell_;
};

// Each timer runs only while the game needs it: the clock while a game or
// the demo runs, unpaused and, when the player asked so, not minimised; the
// fireworks timer while fireworks are on.
void KeepTimersInStep(Shell& shell);
// The pause command is greyed where a game cannot be paused.
void KeepPauseCommandInStep(Shell& shell);

// The toolbar's tooltip for a button, empty for ids that have none.
std::string ToolTipFor(const Shell& shell, uint16_t id);
