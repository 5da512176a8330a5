// The reasons a file could not be read or written, as errno values.
#pragma once

#include <cerrno>
#include <string>

// Linux has no errno for "not a regular file"; no call these files make
// gives EMEDIUMTYPE, so it stands for that.
constexpr int NOT_A_REGULAR_FILE = EMEDIUMTYPE;

// The reason in words, as strerror gives it.
std::string FileErrorText(int error);
