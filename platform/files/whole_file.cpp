#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

constexpr const char* TEMPORARY_INFIX = ".tmp-";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes a finished rename survive a crash; a failure here loses nothing
// that is not already on its way to the disk.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A new file beside file under a name no other writer uses, as mkstemp
// makes one; its mode is set by the caller.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temp) {
    constexpr int ATTEMPTS = 16;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        uint8_t random[6];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
        char suffix[2 * sizeof random + 1];
        for (size_t i = 0; i < sizeof random; ++i) std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
        *temp = file;
        *temp += TEMPORARY_INFIX;
        *temp += suffix;
        int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The mode file has now, when it is a regular file; in a shared folder a
// link is never followed to find one, and the group keeps reading and
// writing it whatever umask made it (a table made 0600 locks every other
// member out).
mode_t ModeToKeep(const std::filesystem::path& file, FileSharing sharing) {
    struct stat status;
    const bool shared = sharing == FileSharing::Group;
    const int found = shared ? lstat(file.c_str(), &status) : stat(file.c_str(), &status);
    if (found == 0 && S_ISREG(status.st_mode)) return (status.st_mode & 0777) | (shared ? 0660 : 0);
    return shared ? 0664 : 0600;
}

bool WriteAndSync(int fd, std::string_view bytes, int* error) {
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    *error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        *error = errno;
    }
    return ok;
}

}  // namespace

void RemoveLeftTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + TEMPORARY_INFIX;
    std::error_code error;
    std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        if (entries->path().filename().string().starts_with(prefix)) unlink(entries->path().c_str());
}

void SetNewFileMode(int fd, const std::filesystem::path& folder, mode_t mode, FileSharing sharing) {
    struct stat status;
    if (sharing == FileSharing::Group && stat(folder.empty() ? "." : folder.c_str(), &status) == 0) {
        // A writer outside the folder's group cannot give it; the file keeps his.
        [[maybe_unused]] const int given = fchown(fd, static_cast<uid_t>(-1), status.st_gid);
    }
    fchmod(fd, mode);
}

int PrepareReplacement(const std::filesystem::path& file, std::string_view bytes, FileSharing sharing,
                       PreparedFile* prepared) {
    std::filesystem::path temp;
    int fd = CreateTemporary(file, &temp);
    if (fd < 0) return errno;
    SetNewFileMode(fd, file.parent_path(), ModeToKeep(file, sharing), sharing);
    int error = 0;
    if (!WriteAndSync(fd, bytes, &error)) {
        unlink(temp.c_str());
        return error;
    }
    prepared->temporary = std::move(temp);
    return 0;
}

int CommitReplacement(const std::filesystem::path& file, PreparedFile& prepared) {
    if (rename(prepared.temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        DropReplacement(prepared);
        return error;
    }
    prepared.temporary.clear();
    SyncFolder(file.parent_path());
    return 0;
}

void DropReplacement(PreparedFile& prepared) {
    if (!prepared.temporary.empty()) unlink(prepared.temporary.c_str());
    prepared.temporary.clear();
}

int ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes, FileSharing sharing) {
    PreparedFile prepared;
    if (int error = PrepareReplacement(file, bytes, sharing, &prepared)) return error;
    return CommitReplacement(file, prepared);
}

int CreateWholeFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode, FileSharing sharing) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    SetNewFileMode(fd, file.parent_path(), mode, sharing);
    int error = 0;
    if (!WriteAndSync(fd, bytes, &error)) {
        unlink(file.c_str());
        return error;
    }
    SyncFolder(file.parent_path());
    return 0;
}

std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, size_t limit) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the program.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(limit);
    size_t size = 0;
    while (size < limit) {
        ssize_t got = read(fd, bytes.data() + size, limit - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(size);
    return bytes;
}
