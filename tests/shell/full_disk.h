// A full disk for the program's own files, where no small file system can be
// mounted: while a FullDisk lives, write(2) to any file but the standard
// streams fails with ENOSPC once `room` bytes have gone through. The test
// program is linked with -Wl,--wrap=write so every write comes here.
#pragma once

#include <cstddef>

class FullDisk {
public:
    explicit FullDisk(size_t room = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};
