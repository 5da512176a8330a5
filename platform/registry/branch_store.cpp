/*
 * Keeps one branch in memory in step with its file. Reading goes through Load, which turns the
 * file into a Loaded value without touching the members, and then Take, which warns and moves that
 * value in. Current repeats this when the file's stamp differs, while Change does it under the
 * lock, edits a copy and adopts the copy once the file has been replaced. stamp_, readable_,
 * damaged_ and branch_ describe one and the same load, so they have to change together.
 */
#include "platform/registry/branch_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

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
std::filesystem::path KeepBrokenCopy(const std::filesystem::path& file, LSTATUS* status) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".broken-%Y%m%d-%H%M%S", &local);
    std::error_code error;
    // The first name tried has no number, the next ends in "-2" and the last in "-99". When all of
    // them are taken, the result is ERROR_WRITE_FAULT and the caller leaves the damaged file
    // alone.
    for (int number = 1; number < 100; ++number) {
        std::filesystem::path copy = WithSuffix(file, stamp);
        if (number > 1) copy += "-" + std::to_string(number);
        // Fails rather than replaces when the name is taken.
        if (!std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error)) {
            if (error == std::errc::file_exists) continue;
            *status = StatusFromErrno(error.value());
            return {};
        }
        // The copy has to reach the disk before the caller replaces the original, or a power loss
        // could take both.
        int fd = open(copy.c_str(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && fsync(fd) == 0;
        // Saved before close, which may set errno itself. It is used only when the open or the
        // fsync failed.
        const int syncError = errno;
        if (fd >= 0) close(fd);
        *status = synced ? ERROR_SUCCESS : StatusFromErrno(syncError);
        return copy;
    }
    *status = ERROR_WRITE_FAULT;
    return {};
}

// Holds an exclusive flock on the file for its lifetime.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::filesystem::path& file) {
        // Read access is all flock needs, so other users' lock files serve too.
        fd_ = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        // Waits until the present holder lets go. A signal can interrupt the wait, which is then
        // simply begun again.
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~ExclusiveLock() {
        // Closing the descriptor releases the flock. The lock file stays: were it deleted, one
        // writer could hold the old inode while another locked a new one.
        if (fd_ >= 0) close(fd_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

// What one read of the file gave. The default value stands for a missing file: a stamp with exists
// false, an empty branch and no problem, so a first Change may create the file.
struct BranchStore::Loaded {
    Stamp stamp;
    bool readable = true;
    RegTextRead text;
};

BranchStore::BranchStore(std::filesystem::path file, std::string rootName, WarningSink warn)
    : file_(std::move(file)), root_(std::move(rootName)), warn_(std::move(warn)) {}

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
    return stat(file_.c_str(), &status) == 0 ? StampOf(status) : Stamp{};
}

BranchStore::Loaded BranchStore::Load() const {
    Loaded loaded;
    auto unreadable = [&](std::string why) {
        loaded.readable = false;
        loaded.text.problem = "cannot be read: " + why;
        return std::move(loaded);
    };
    // Non-blocking, so that a FIFO in the file's place cannot hang the program.
    int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file or folder is an ordinary empty branch and no problem. Other errors mark
        // the file unreadable, which keeps Change from replacing it.
        if (errno == ENOENT || errno == ENOTDIR) return loaded;  // no file there
        // The text is taken first, since the stat in StampNow may change errno.
        std::string why = std::strerror(errno);
        loaded.stamp = StampNow();
        return unreadable(why);
    }
    struct stat status;
    // Opening a directory for reading succeeds, so the kind of file is checked on the descriptor.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        loaded.stamp = StampNow();
        return unreadable("not a regular file");
    }
    // Stamped before the first read: a change made during the reading leaves this stamp out of
    // date, and the next Current reads again.
    loaded.stamp = StampOf(status);
    // One byte past the cap tells the reader the file is longer.
    std::vector<uint8_t> bytes;
    size_t size = 0;
    while (size <= MAX_REG_FILE_BYTES) {
        // Grows by at most 65536 bytes a round. As size is at most the cap here, at least one byte
        // is free, so a read of 0 can only mean the end of the file.
        bytes.resize(std::min(size + 65536, MAX_REG_FILE_BYTES + 1));
        ssize_t got = read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            std::string why = std::strerror(errno);
            close(fd);
            return unreadable(why);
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
    // Compared before stamp_ is overwritten below. Change loads even an unchanged file, and this
    // test keeps it from repeating the warning.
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
    damaged_ = !loaded.text.problem.empty();
    branch_ = std::move(loaded.text.branch);
}

// The reference is to branch_ itself, whose contents a later Current or Change may replace.
const Branch& BranchStore::Current() {
    if (!loaded_ || StampNow() != stamp_) Take(Load());
    return branch_;
}

LSTATUS BranchStore::Change(const std::function<LSTATUS(Branch&)>& change) {
    const std::filesystem::path folder = file_.parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return StatusFromErrno(error.value());
    // The lock sits on a neighbouring file because the rename gives the branch file a new inode,
    // and a lock on the old one would no longer keep writers apart. It is held until this method
    // returns.
    ExclusiveLock lock(WithSuffix(file_, ".lock"));
    if (!lock.Held()) return StatusFromErrno(lock.Error());

    // Every writer of the branch holds the lock, so what is left now is stale.
    RemoveLeftTemporaries(file_);
    // Loaded without looking at the stamp, and only after the lock is held, since another writer
    // may have finished while we waited.
    Take(Load());
    if (!readable_) return ERROR_ACCESS_DENIED;
    Branch changed = branch_;
    if (LSTATUS status = change(changed)) return status;
    // With no difference nothing is written, so a damaged file also stays as it is and gets no
    // copy.
    if (changed == branch_) return ERROR_SUCCESS;

    const std::string text = WriteRegText(changed, root_);
    // Checked before anything on disk is touched: Load would ignore whatever lies beyond the cap.
    if (text.size() > MAX_REG_FILE_BYTES) return ERROR_NOT_ENOUGH_MEMORY;
    if (damaged_) {
        LSTATUS status = ERROR_SUCCESS;
        const std::filesystem::path copy = KeepBrokenCopy(file_, &status);
        if (status) return status;
        warn_("velmora-tanzuri: " + file_.string() + " is kept as " + copy.filename().string() +
              " before it is written again");
    }
    if (int error = ReplaceFileContents(file_, text)) return StatusFromErrno(error);
    // Takes the stamp of the file just written, so that the next Current does not read our own
    // change back.
    stamp_ = StampNow();
    damaged_ = false;
    branch_ = std::move(changed);
    return ERROR_SUCCESS;
}
