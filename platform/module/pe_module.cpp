/*
 * Loads a whole PE file into memory and answers for its exports and resources from that buffer.
 * Open reads the bytes and FromBytes parses them; the lookups then resolve a name to an RVA and
 * read the mapped memory there.
 */
#include "platform/module/pe_module.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/bytes/little_endian.h"
#include "platform/module/pe_resources.h"

std::unique_ptr<PeModule> PeModule::Open(const std::string& path) {
    // Only regular files: a pipe or a device could block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileSize) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A short read, as when the file shrinks after its size was taken, gives null.
    if (uint64_t(in.gcount()) != size) return nullptr;
    return FromBytes(std::move(bytes));
}

std::unique_ptr<PeModule> PeModule::FromBytes(std::vector<uint8_t> bytes) {
    // The bytes move into the module before parsing because the image keeps spans into them. For
    // the same reason exports_ is read from the member image_, whose address it stores, and not
    // from the local image.
    std::unique_ptr<PeModule> module(new PeModule(std::move(bytes)));
    std::optional<PeImage> image = PeImage::Parse(module->bytes_);
    if (!image) return nullptr;
    module->image_ = std::move(*image);
    module->exports_ = PeExports::Read(module->image_);
    return module;
}

std::optional<uint32_t> PeModule::ExportValue(const std::string& name) const {
    const std::optional<uint32_t> rva = exports_.Find(name);
    if (!rva) return std::nullopt;
    const std::optional<PeMapped> memory = image_.MappedFrom(*rva);
    if (!memory || memory->Size() < 4) return std::nullopt;
    // Starts as zeros to stand for memory past the file data: file bytes 34 12 at the section's
    // file end read as 0x1234.
    uint8_t value[4] = {};
    std::copy_n(memory->fileBytes.begin(), std::min<size_t>(memory->fileBytes.size(), 4), value);
    return ReadLe32(value, 0);
}

std::optional<std::string> PeModule::ExportText(const std::string& name) const {
    const std::optional<uint32_t> rva = exports_.Find(name);
    if (!rva) return std::nullopt;
    const std::optional<PeMapped> memory = image_.MappedFrom(*rva);
    if (!memory) return std::nullopt;
    // One byte longer than the longest text, so a text of exactly kMaxTextLength bytes still shows
    // its terminator.
    const std::span<const uint8_t> window =
        memory->fileBytes.first(std::min(memory->fileBytes.size(), kMaxTextLength + 1));
    const auto end = std::find(window.begin(), window.end(), uint8_t(0));
    // Where the file data ends first, the zeros after it end the text.
    const bool ended = end != window.end() || (window.size() <= kMaxTextLength && memory->zeros > 0);
    if (!ended) return std::nullopt;
    return std::string(window.begin(), end);
}

std::optional<std::span<const uint8_t>> PeModule::FindResource(const ResourceKey& type, const ResourceKey& name) const {
    return FindPeResource(image_, type, name);
}
