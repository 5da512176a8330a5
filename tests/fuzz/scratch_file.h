// A file of the fuzzer's own in the temporary folder, rewritten with each
// input, for code that reads what it is given by path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string ScratchPath(const std::string& name) {
    return "/tmp/tanzuri-fuzz-" + std::to_string(getpid()) + "-" + name;
}

inline void WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) std::abort();
}
