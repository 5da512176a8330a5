#include "display/jpeg/jpeg_inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

OpenFile OpenJpegFile(const std::string& path) {
    // Non-blocking, so that a FIFO in the picture's place is refused rather
    // than waited on; a folder or a device opens too, but is no picture file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    OpenFile file(fdopen(fd, "rb"));
    if (!file) close(fd);
    return file;
}

std::optional<std::span<const uint8_t>> FindJpegResource(const Module& module, const std::string& name, uint32_t size) {
    const auto data = module.FindResource(ResourceKey("JPEG"), ResourceKey(name));
    if (!data || size > data->size()) return std::nullopt;
    return data->first(size);
}
