// Why a file could not be stored, in the words of the program's boxes.
#pragma once

#include <string>

// The reason for an errno (platform/files/file_error.h) as a phrase that
// follows a colon: "нет места на диске". A reason the program has no words
// of its own for is strerror's; 0, a failure that gave none, has words too.
std::string ReasonInWords(int error);

// The same as a line of its own, starting with a capital letter.
std::string ReasonLine(int error);
