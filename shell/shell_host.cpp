#include "shell/shell_host.h"

#include "display/painter.h"
#include "display/window_layout.h"
#include "shell/bars.h"
#include "shell/sounds.h"

TileIndex ShellHost::HitTest(int px, int py) { return ::HitTest(shell_->display, px, py); }
void ShellHost::MarkTile(TileIndex tile) { ::MarkTile(shell_->display, tile); }
void ShellHost::MarkGroup(const TMatchLine& line) { ::MarkGroup(shell_->display, line); }
void ShellHost::PaintFrame() { ::PaintFrame(shell_->display); }
void ShellHost::RefreshTiles(TileIndex a, TileIndex b) { ::RefreshTiles(shell_->display, a, b); }
void ShellHost::ShowBoard() { ::ShowBoard(shell_->display); }

void ShellHost::EnableCommand(CommandId id) {
    ::EnableCommand(shell_->ui, shell_->mainWindow(), shell_->toolBar(), id);
}
void ShellHost::DisableCommand(CommandId id) {
    ::DisableCommand(shell_->ui, shell_->mainWindow(), shell_->toolBar(), id);
}
void ShellHost::CheckDemoItem(bool checked) { ::CheckDemoItem(shell_->ui, shell_->mainWindow(), checked); }

void ShellHost::ShowTilesLeft(uint32_t count) {
    ::ShowTilesLeft(shell_->ui, shell_->statusBar(), shell_->game.state, count);
}
void ShellHost::ShowGameTime(const GameClock& clock) {
    ::ShowGameTime(shell_->ui, shell_->statusBar(), shell_->game.state, clock);
}
void ShellHost::ShowGameNumber(uint16_t number) {
    ::ShowGameNumber(shell_->ui, shell_->statusBar(), shell_->game.state, number);
}

void ShellHost::PlayGameSound(const char* name) { ::PlayGameSound(shell_->ui, shell_->settings, name); }

void ShellHost::ShowMessage(const std::string& text, const std::string& caption) {
    shell_->ui.MessageBox(shell_->mainWindow(), text, caption, MB_OK);
}
