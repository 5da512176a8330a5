// One branch kept in its .reg file.
//
// Reading takes no lock: the file is only ever replaced whole by a rename, so
// a reader sees either the old or the new one. It is read again whenever its
// inode, size or times change. Every change is made under an exclusive flock
// on "<file>.lock": the file is read afresh, the change applied, the result
// written to a temporary file beside it, flushed and renamed over the file.
//
// A file that cannot be understood to its end (a damaged line, or a value
// cut off where the file stops) is used as far as it could be read and
// reported once in one line. It is replaced only by a change, which first
// keeps a copy as "<file>.broken-<date>-<time>", a name never reused, and
// says so in one more line: the damaged file renamed, or, where it cannot
// be, a copy of the bytes that were read. A file that cannot be read at all
// is never replaced.
//
// A branch in a folder shared by a group is one that other users may
// change under us: its files are never followed through a link (a link
// there is a damaged branch, itself kept aside), and a new file is made for
// the whole group (FileSharing). The lock and the branch file are opened
// without waiting and must be regular files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform/registry/branch.h"

struct stat;

using WarningSink = std::function<void(const std::string& line)>;

class BranchStore {
public:
    BranchStore(std::filesystem::path file, std::string rootName, FileSharing sharing, WarningSink warn);

    // The branch as its file holds it now.
    const Branch& Current();

    // Applies change to the branch as its file holds it and writes the result
    // when it differs. The result is the change's own, or the reason the file
    // could not be read or written; on failure the file is left as it was.
    LSTATUS Change(const std::function<LSTATUS(Branch&)>& change);

    // The errno of why the last change failed on the files (see
    // platform/files/file_error.h); 0 after a success or a refusal of the
    // change itself.
    int LastFileError() const { return lastFileError_; }

private:
    struct Stamp {
        bool exists = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0, changedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Loaded;

    static Stamp StampOf(const struct stat& status);
    Stamp StampNow() const;
    Loaded Load() const;
    void Take(Loaded&& loaded);
    int KeepAside(std::filesystem::path* kept) const;

    std::filesystem::path file_;
    std::string root_;
    FileSharing sharing_;
    WarningSink warn_;

    bool loaded_ = false;
    Stamp stamp_;
    bool readable_ = true;
    int unreadableError_ = 0;
    bool damaged_ = false;
    bool link_ = false;                  // the file is a link, not followed
    std::vector<uint8_t> damagedBytes_;  // what was read of a damaged file
    Branch branch_;
    int lastFileError_ = 0;
};
