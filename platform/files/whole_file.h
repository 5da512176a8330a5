// Files read and written whole.
//
// A write goes to a temporary file of its own in the same folder
// ("<file>.tmp-" and random letters), is flushed and renamed over the file,
// then the folder is flushed: a crash or a failure leaves the old file or
// the new one, never part of one, and two writers never share a temporary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// 0, or the errno of the step that failed; on failure the old file, if any,
// is untouched and no temporary file is left.
int ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files that writers of file killed half-way left
// beside it. Only for a caller that knows no one else is writing file now,
// as the holder of its lock does.
void RemoveLeftTemporaries(const std::filesystem::path& file);

// At most limit bytes from the start of a regular file; nothing when it
// cannot be opened or read. A caller that wants to know that a file is too
// long asks for one byte more than it accepts.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, size_t limit);
