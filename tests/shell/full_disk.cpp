/*
 * Charges wrapped writes against one byte budget, which the constructor sets and the destructor
 * lifts; descriptors 0 to 2 bypass it.
 */
#include "tests/shell/full_disk.h"

#include <sys/types.h>

#include <cerrno>

extern "C" ssize_t __real_write(int fd, const void* data, size_t size);

namespace {

bool g_full = false;
size_t g_room = 0;

}  // namespace

extern "C" ssize_t __wrap_write(int fd, const void* data, size_t size) {
    if (!g_full || fd <= 2) return __real_write(fd, data, size);
    if (g_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With 10 bytes of room, a 25-byte write passes on 10; the next fails.
    const size_t allowed = size < g_room ? size : g_room;
    const ssize_t written = __real_write(fd, data, allowed);
    if (written > 0) g_room -= static_cast<size_t>(written);
    return written;
}

FullDisk::FullDisk(size_t room) {
    g_full = true;
    g_room = room;
}

FullDisk::~FullDisk() { g_full = false; }
