/*
 * Moves a game between memory and a file, with the dialogs and error boxes around it. SaveGame
 * asks for a path and WriteGameFile encodes the game and replaces the file. Both loads read
 * through ReadOrTell and ReadGameFile into a separate GameRecord, and only a decoded record
 * reaches TakeUpGame, so a failed load leaves the game in play alone. The two differ in how they
 * treat a demo and an unreadable file.
 */
#include "records/game_file_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/flow.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "records/error_caption.h"
#include "records/reasons.h"
#include "records/saved_game.h"

namespace {

FileDialogRequest GameFileDialog(Desktop& desktop, const std::string& folder) {
    FileDialogRequest request;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreachable folder leads to the documents folder like a missing one.
    const bool stillThere = !folder.empty() && std::filesystem::is_directory(folder, error);
    request.initialPath = stillThere ? folder : desktop.DocumentsFolder();
    request.filterName = "Tanzuri game files (*.tzs)";
    request.filterPattern = "*.tzs";
    request.defaultExtension = "tzs";
    request.flags = OFN_HIDEREADONLY | OFN_NONETWORKBUTTON | OFN_NOCHANGEDIR;
    return request;
}

void ShowError(Desktop& desktop, const std::string& text) {
    desktop.MessageBox(text, PROGRAM_ERROR_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

// Nothing for a file that cannot be read (silently) or is no saved game (told).
std::optional<GameRecord> ReadOrTell(Desktop& desktop, const std::string& path) {
    bool damaged = false;
    std::optional<GameRecord> record = ReadGameFile(path, damaged);
    if (damaged) ShowError(desktop, NOT_A_SAVED_GAME_TEXT);
    return record;
}

// Why a file named from outside cannot be read as a saved game (an errno,
// for the box's words); 0 when it opens and is a regular file.
int UnreadableReason(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return errno;
    // Directories need their own test because opening one with O_RDONLY can succeed.
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return NOT_A_REGULAR_FILE;
    // Opened only to learn whether reading is permitted; the contents are read later by
    // ReadGameFile. O_NONBLOCK keeps the open from waiting for a writer if the path has become a
    // FIFO since stat.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    close(fd);
    return 0;
}

}  // namespace

int WriteGameFile(const std::filesystem::path& path, const Game& g) {
    const SavedGameImage image = EncodeSavedGame(g);
    return ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

std::optional<GameRecord> ReadGameFile(const std::filesystem::path& path, bool& damaged) {
    // One byte more than a saved game, so that a longer file is refused too.
    const std::optional<std::vector<uint8_t>> bytes = ReadFileHead(path, SAVED_GAME_BYTES + 1);
    // Cleared before the early return, so a file that could not be read comes back as nothing with
    // damaged false. ReadOrTell relies on that to stay silent.
    damaged = false;
    if (!bytes) return std::nullopt;
    SavedGameReading reading = DecodeSavedGame(*bytes);
    damaged = !reading.game;
    // The explicit move is needed because a member of a local is not moved from automatically on
    // return.
    return std::move(reading.game);
}

bool SaveGame(Desktop& desktop, const Game& g, std::string& folder) {
    // Refused without a box; the caller gets the same false as for a cancelled dialog or a failed
    // write.
    if (g.state() == GameState::Demo || g.paused()) return false;
    FileDialogRequest request = GameFileDialog(desktop, folder);
    request.title = "Save file...";
    request.flags |= OFN_OVERWRITEPROMPT;
    const std::optional<std::string> path = desktop.SaveFileName(request);
    if (!path) return false;
    if (const int error = WriteGameFile(*path, g)) {
        ShowError(desktop, SAVE_FAILED_TEXT + "\n" + ReasonLine(error));
        return false;
    }
    // Reached only after a successful write, so a cancelled or failed save keeps the remembered
    // folder. "/games/a.tzs" gives "/games".
    folder = std::filesystem::path(*path).parent_path().string();
    return true;
}

bool LoadGame(Desktop& desktop, Game& g, const std::string& folder) {
    // Here a demo blocks the load, while LoadGameFromPath ends the demo and goes on.
    if (g.state() == GameState::Demo) return false;
    FileDialogRequest request = GameFileDialog(desktop, folder);
    request.flags |= OFN_PATHMUSTEXIST;
    const std::optional<std::string> path = desktop.OpenFileName(request);
    if (!path) return false;
    const std::optional<GameRecord> record = ReadOrTell(desktop, *path);
    if (!record) return false;
    TakeUpGame(g, *record);
    return true;
}

bool LoadGameFromPath(Desktop& desktop, Game& g, const std::string& path) {
    if (const int error = UnreadableReason(path)) {
        ShowError(desktop, NOT_A_SAVED_GAME_TEXT + "\n" + path + ": " + ReasonInWords(error));
        return false;
    }
    const std::optional<GameRecord> record = ReadOrTell(desktop, path);
    if (!record) return false;
    // Placed after the record is decoded, so a refused file leaves a running demo or a win as it
    // was. The state is read again for the second test because ToggleDemo may have changed it.
    if (g.state() == GameState::Demo) ToggleDemo(g);
    if (g.state() == GameState::Fireworks) ShowWinMessage(g);  // the winner's name goes in before the game goes
    TakeUpGame(g, *record);
    return true;
}
