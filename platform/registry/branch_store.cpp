#include "platform/registry/branch_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/registry/reg_text.h"

namespace {

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Errors outside the three permission cases become ERROR_WRITE_FAULT, a full disk (ENOSPC) for
// one. An errno of 0 does too, so a failure is not turned into success here.
LSTATUS StatusFromErrno(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
}

// The name tells when the damage was found; a second one found within the
// same second gets a number, so no copy is ever overwritten.
std::filesystem::path KeptAsideName(const std::filesystem::path& file, int number) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".broken-%Y%m%d-%H%M%S", &local);
    std::filesystem::path name = WithSuffix(file, stamp);
    if (number > 1) name += "-" + std::to_string(number);
    return name;
}

// The lock file, made for the branch's readers when it is missing: read
// access is all flock needs, so another user's lock file serves too. Not
// followed through a link, and a FIFO or device in its place cannot make
// the open wait. -1 with errno set when it cannot be opened.
int OpenLockFile(const std::filesystem::path& file, FileSharing sharing) {
    constexpr int FLAGS = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    constexpr int ATTEMPTS = 8;  // against one that comes and goes meanwhile
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        int fd = open(file.c_str(), FLAGS);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = open(file.c_str(), FLAGS | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            SetNewFileMode(fd, file.parent_path(), sharing == FileSharing::Group ? 0664 : 0600, sharing);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Holds an exclusive flock on the file for its lifetime.
class ExclusiveLock {
public:
    ExclusiveLock(const std::filesystem::path& file, FileSharing sharing) {
        fd_ = OpenLockFile(file, sharing);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        struct stat status;
        if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            Give(NOT_A_REGULAR_FILE);
            return;
        }
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            Give(errno);
            return;
        }
    }
    ~ExclusiveLock() {
        if (fd_ >= 0) close(fd_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    int Error() const { return error_; }

private:
    void Give(int error) {
        error_ = error;
        close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

struct BranchStore::Loaded {
    Stamp stamp;
    bool readable = true;
    int error = 0;      // why it is not readable
    bool link = false;  // a link in a shared folder, not followed
    std::vector<uint8_t> bytes;
    RegTextRead text;
};

BranchStore::BranchStore(std::filesystem::path file, std::string rootName, FileSharing sharing, WarningSink warn)
    : file_(std::move(file)), root_(std::move(rootName)), sharing_(sharing), warn_(std::move(warn)) {}

// Joins seconds and nanoseconds into one number: 2 s and 5 ns give 2000000005. The change time is
// included because a program can set the modification time back.
BranchStore::Stamp BranchStore::StampOf(const struct stat& status) {
    return {true,
            static_cast<uint64_t>(status.st_dev),
            static_cast<uint64_t>(status.st_ino),
            static_cast<uint64_t>(status.st_size),
            int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec,
            int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec};
}

BranchStore::Stamp BranchStore::StampNow() const {
    struct stat status;
    const int found = sharing_ == FileSharing::Group ? lstat(file_.c_str(), &status) : stat(file_.c_str(), &status);
    return found == 0 ? StampOf(status) : Stamp{};
}

BranchStore::Loaded BranchStore::Load() const {
    Loaded loaded;
    auto unreadable = [&](int error) {
        loaded.readable = false;
        loaded.error = error;
        loaded.text.problem = "cannot be read: " + FileErrorText(error);
        return std::move(loaded);
    };
    // Non-blocking, so that a FIFO in the file's place cannot hang the program.
    const int noFollow = sharing_ == FileSharing::Group ? O_NOFOLLOW : 0;
    int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return loaded;  // no file there
        loaded.stamp = StampNow();
        struct stat status;
        if (error == ELOOP && noFollow && lstat(file_.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            loaded.link = true;
            loaded.text.problem = "a symbolic link, which is not followed here";
            return loaded;
        }
        return unreadable(error);
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        loaded.stamp = StampNow();
        return unreadable(NOT_A_REGULAR_FILE);
    }
    loaded.stamp = StampOf(status);
    // One byte past the cap tells the reader the file is longer.
    std::vector<uint8_t>& bytes = loaded.bytes;
    size_t size = 0;
    while (size <= MAX_REG_FILE_BYTES) {
        bytes.resize(std::min(size + 65536, MAX_REG_FILE_BYTES + 1));
        ssize_t got = read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            close(fd);
            return unreadable(error);
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(size);
    // An empty file holds nothing that could be lost: it is an empty branch.
    if (size > 0) loaded.text = ReadRegText(bytes, root_);
    return loaded;
}

void BranchStore::Take(Loaded&& loaded) {
    if (!loaded.text.problem.empty() && (!loaded_ || loaded.stamp != stamp_)) {
        std::string line = "velmora-tanzuri: " + file_.string() + ": ";
        if (loaded.text.problemLine) line += "line " + std::to_string(loaded.text.problemLine) + ": ";
        line += loaded.text.problem;
        line += loaded.readable ? "; using what could be read, the file is kept aside before it is next written"
                                : "; the branch is empty and the file will not be replaced";
        warn_(line);
    }
    loaded_ = true;
    stamp_ = loaded.stamp;
    readable_ = loaded.readable;
    unreadableError_ = loaded.error;
    damaged_ = !loaded.text.problem.empty();
    link_ = loaded.link;
    damagedBytes_ = damaged_ ? std::move(loaded.bytes) : std::vector<uint8_t>();
    branch_ = std::move(loaded.text.branch);
}

// The reference is to branch_ itself, whose contents a later Current or Change may replace.
const Branch& BranchStore::Current() {
    if (!loaded_ || StampNow() != stamp_) Take(Load());
    return branch_;
}

// Renamed where the file system can do it without replacing a name, so
// nothing is copied however large the file; else the bytes already read,
// and no more, are written anew. A link is only ever renamed.
int BranchStore::KeepAside(std::filesystem::path* kept) const {
    constexpr int NAMES = 100;
    for (int number = 1; number < NAMES; ++number) {
        const std::filesystem::path name = KeptAsideName(file_, number);
        if (renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            *kept = name;
            return 0;
        }
        int error = errno;
        if (error != EEXIST && !link_) {
            const std::string_view bytes(reinterpret_cast<const char*>(damagedBytes_.data()), damagedBytes_.size());
            error = CreateWholeFile(name, bytes, sharing_ == FileSharing::Group ? 0660 : 0600, sharing_);
            if (error == 0) *kept = name;
        }
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

LSTATUS BranchStore::Change(const std::function<LSTATUS(Branch&)>& change) {
    lastFileError_ = 0;
    auto fail = [this](int error) {
        lastFileError_ = error;
        return StatusFromErrno(error);
    };
    const std::filesystem::path folder = file_.parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return fail(error.value());
    ExclusiveLock lock(WithSuffix(file_, ".lock"), sharing_);
    if (!lock.Held()) return fail(lock.Error());

    // Every writer of the branch holds the lock, so what is left now is stale.
    RemoveLeftTemporaries(file_);
    Take(Load());
    if (!readable_) {
        lastFileError_ = unreadableError_;
        return ERROR_ACCESS_DENIED;
    }
    Branch changed = branch_;
    if (LSTATUS status = change(changed)) return status;
    if (changed == branch_) return ERROR_SUCCESS;

    const std::string text = WriteRegText(changed, root_);
    if (text.size() > MAX_REG_FILE_BYTES) return ERROR_NOT_ENOUGH_MEMORY;
    PreparedFile prepared;
    if (int failure = PrepareReplacement(file_, text, sharing_, &prepared)) return fail(failure);
    if (damaged_) {
        std::filesystem::path kept;
        if (int failure = KeepAside(&kept)) {
            DropReplacement(prepared);
            return fail(failure);
        }
        warn_("velmora-tanzuri: " + file_.string() + " is kept as " + kept.filename().string() +
              " before it is written again");
    }
    if (int failure = CommitReplacement(file_, prepared)) return fail(failure);
    stamp_ = StampNow();
    damaged_ = false;
    link_ = false;
    damagedBytes_.clear();
    branch_ = std::move(changed);
    return ERROR_SUCCESS;
}
