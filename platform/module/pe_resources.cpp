#include "platform/module/pe_resources.h"

#include <algorithm>
#include <array>

#include "platform/module/byte_reader.h"
#include "platform/text/utf16.h"

namespace {

// Both flags share the top bit: in an entry's id it marks a name, in its
// target a subdirectory. Offsets are from the start of the tree.
constexpr uint32_t kNameFlag = 0x80000000;
constexpr uint32_t kSubdirectoryFlag = 0x80000000;
constexpr uint64_t kDirectoryHeaderSize = 16;
constexpr uint64_t kEntrySize = 8;

std::optional<std::span<const uint8_t>> DirectoryEntries(std::span<const uint8_t> tree, uint32_t offset) {
    ByteReader in(tree);
    const uint64_t count = uint64_t(in.U16(uint64_t(offset) + 12)) + in.U16(uint64_t(offset) + 14);
    const std::span<const uint8_t> entries = in.Bytes(uint64_t(offset) + kDirectoryHeaderSize, count * kEntrySize);
    if (in.Failed()) return std::nullopt;
    return entries;
}

bool IdMatches(std::span<const uint8_t> tree, uint32_t id, const ResourceKey& key) {
    if ((id & kNameFlag) == 0) return id <= 0xFFFF && key.Matches(uint16_t(id));
    if (key.IsNumber()) return false;
    ByteReader in(tree);
    const uint64_t offset = id & ~kNameFlag;
    const uint16_t units = in.U16(offset);
    // Each UTF-16 unit makes at least one byte of UTF-8: a longer name cannot
    // match, and is never converted.
    if (in.Failed() || units > key.Name().size()) return false;
    const std::span<const uint8_t> text = in.Bytes(offset + 2, uint64_t(units) * 2);
    if (in.Failed()) return false;
    bool clean = false;
    const std::string name = Utf16LeToUtf8(text, &clean);
    return clean && key.Matches(name);
}

// The subdirectory behind the first entry that matches key.
std::optional<uint32_t> FindSubdirectory(std::span<const uint8_t> tree, uint32_t directory, const ResourceKey& key) {
    const std::optional<std::span<const uint8_t>> entries = DirectoryEntries(tree, directory);
    if (!entries) return std::nullopt;
    ByteReader in(*entries);
    for (uint64_t at = 0; at < entries->size(); at += kEntrySize) {
        if (!IdMatches(tree, in.U32(at), key)) continue;
        const uint32_t target = in.U32(at + 4);
        if ((target & kSubdirectoryFlag) == 0) return std::nullopt;
        return target & ~kSubdirectoryFlag;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::span<const uint8_t>> FindPeResource(const PeImage& image, const ResourceKey& type,
                                                       const ResourceKey& name) {
    // The declared size usually covers the data as well; it only bounds the
    // tree, and what lies past the file's bytes is simply not there.
    if (image.resources.size == 0) return std::nullopt;
    const std::optional<PeMapped> rest = image.MappedFrom(image.resources.rva);
    if (!rest) return std::nullopt;
    const std::span<const uint8_t> tree =
        rest->fileBytes.first(size_t(std::min<uint64_t>(rest->fileBytes.size(), image.resources.size)));

    // The tree is exactly three levels deep; a directory met twice on the way
    // down is a loop.
    std::array<uint32_t, 3> path{};
    size_t depth = 1;
    for (const ResourceKey* key : {&type, &name}) {
        const std::optional<uint32_t> next = FindSubdirectory(tree, path[depth - 1], *key);
        if (!next || std::find(path.begin(), path.begin() + depth, *next) != path.begin() + depth) return std::nullopt;
        path[depth++] = *next;
    }

    const std::optional<std::span<const uint8_t>> languages = DirectoryEntries(tree, path[depth - 1]);
    if (!languages || languages->empty()) return std::nullopt;
    const uint32_t target = ByteReader(*languages).U32(4);
    if ((target & kSubdirectoryFlag) != 0) return std::nullopt;
    ByteReader in(tree);
    const uint32_t dataRva = in.U32(target);
    const uint32_t dataSize = in.U32(uint64_t(target) + 4);
    if (in.Failed()) return std::nullopt;
    return image.Bytes(dataRva, dataSize);
}
