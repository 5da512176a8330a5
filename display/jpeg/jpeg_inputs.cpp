#include "display/jpeg/jpeg_inputs.h"

#include <sys/stat.h>

OpenFile OpenJpegFile(const std::string& path) {
    OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    // A folder or a device opens too, but it is not a picture file.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    return file;
}

std::optional<std::span<const uint8_t>> FindJpegResource(const Module& module, const std::string& name, uint32_t size) {
    const auto data = module.FindResource(ResourceKey("JPEG"), ResourceKey(name));
    if (!data || size > data->size()) return std::nullopt;
    return data->first(size);
}
