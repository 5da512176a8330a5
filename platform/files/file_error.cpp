/*
 * Words a failure code, catching two values strerror would describe misleadingly.
 */
#include "platform/files/file_error.h"

#include <cstring>

std::string FileErrorText(int error) {
    if (error == NOT_A_REGULAR_FILE) return "Not a regular file";
    if (error == 0) return "Reason unknown";
    return std::strerror(error);
}
