// Files read and written whole.
//
// A write goes to a temporary file of its own in the same folder
// ("<file>.tmp-" and random letters), is flushed and renamed over the file,
// then the folder is flushed: a crash or a failure leaves the old file or
// the new one, never part of one, and two writers never share a temporary.
//
// A replaced file keeps its mode. A new one is the player's alone (0600),
// or, in a folder shared by a group, readable by all and writable by the
// folder's group (0664): set after it is made, so the writer's umask cannot
// lock the other members out.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

enum class FileSharing { Private, Group };

// A file's new contents, flushed beside it and waiting to take its place.
struct PreparedFile {
    std::filesystem::path temporary;
};

// 0, or the errno of the step that failed; on failure the old file, if any,
// is untouched and no temporary file is left.
int ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                        FileSharing sharing = FileSharing::Private);

// ReplaceFileContents in two steps, for a caller that has something to do
// between them. Prepare returns 0 or the errno and leaves nothing on
// failure; Commit renames the temporary over file, or removes it and
// returns the errno; Drop removes it.
int PrepareReplacement(const std::filesystem::path& file, std::string_view bytes, FileSharing sharing,
                       PreparedFile* prepared);
int CommitReplacement(const std::filesystem::path& file, PreparedFile& prepared);
void DropReplacement(PreparedFile& prepared);

// Makes file, which must not exist yet, with these bytes and mode (and the
// folder's group when shared), flushed. 0 or the errno (EEXIST when the name
// is taken); a file that could not be written whole is removed.
int CreateWholeFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode, FileSharing sharing);

// Gives a file just made the mode, whatever the umask, and in a shared
// folder the folder's group. A member who cannot give the group leaves the
// file in his own, which the folder's set-group-ID bit usually made right.
void SetNewFileMode(int fd, const std::filesystem::path& folder, mode_t mode, FileSharing sharing);

// Removes the temporary files that writers of file killed half-way left
// beside it. Only for a caller that knows no one else is writing file now,
// as the holder of its lock does.
void RemoveLeftTemporaries(const std::filesystem::path& file);

// At most limit bytes from the start of a regular file; nothing when it
// cannot be opened or read. A caller that wants to know that a file is too
// long asks for one byte more than it accepts.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, size_t limit);
