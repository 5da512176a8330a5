// The reasons a file could not be read or written, as errno values.
#pragma once

#include <cerrno>
#include <string>

// Linux has no errno for "not a regular file"; no call these files make
// gives EMEDIUMTYPE, so it stands for that.
constexpr int NOT_A_REGULAR_FILE = EMEDIUMTYPE;

// The reason in words, as strerror gives it; 0, a failure that gave no
// errno, has words too.
std::string FileErrorText(int error);
