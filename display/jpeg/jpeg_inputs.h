// Where a load reads from, checked before the decoder sees a byte of it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/module/module.h"

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

// Null when the file cannot be opened or is not a regular file.
OpenFile OpenJpegFile(const std::string& path);

// The first size bytes of the module's "JPEG" resource of that name; nothing
// when there is none or size runs past its end.
std::optional<std::span<const uint8_t>> FindJpegResource(const Module& module, const std::string& name, uint32_t size);
