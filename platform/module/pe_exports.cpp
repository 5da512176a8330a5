/*
 * Resolves exported names of a parsed PE image to RVAs. Read checks once that the directory and
 * its three arrays lie in file-backed section data and keeps spans of them. A lookup then goes
 * from name to index, from index to ordinal and from ordinal to RVA. The table holds a pointer to
 * the image, which must therefore stay at its address while the table is used.
 */
#include "platform/module/pe_exports.h"

#include <algorithm>

#include "platform/module/byte_reader.h"

namespace {

constexpr uint32_t kExportDirectorySize = 40;
// Ordinals are 16-bit, so no table needs more.
constexpr uint32_t kMaxEntries = 0x10000;

}  // namespace

PeExports PeExports::Read(const PeImage& image) {
    // The declared size only bounds where forwarders live; the arrays and names
    // are checked where they are.
    if (image.exports.size < kExportDirectorySize) return {};
    const std::optional<std::span<const uint8_t>> directory = image.Bytes(image.exports.rva, kExportDirectorySize);
    if (!directory) return {};
    ByteReader in(*directory);
    const uint32_t functionCount = in.U32(20);
    const uint32_t nameCount = in.U32(24);
    const uint32_t functionsRva = in.U32(28);
    const uint32_t namesRva = in.U32(32);
    const uint32_t ordinalsRva = in.U32(36);
    // A table without names is returned empty too, since lookups go by name. With nameCount_ 0,
    // NameIndex never touches the null image_.
    if (in.Failed() || functionCount > kMaxEntries || nameCount > kMaxEntries || nameCount == 0) return {};

    const auto functions = image.Bytes(functionsRva, uint64_t(functionCount) * 4);
    const auto names = image.Bytes(namesRva, uint64_t(nameCount) * 4);
    const auto ordinals = image.Bytes(ordinalsRva, uint64_t(nameCount) * 2);
    if (!functions || !names || !ordinals) return {};

    PeExports table;
    table.image_ = &image;
    table.directory_ = image.exports;
    table.functionCount_ = functionCount;
    table.nameCount_ = nameCount;
    table.functions_ = *functions;
    table.names_ = *names;
    table.ordinals_ = *ordinals;
    return table;
}

std::optional<uint32_t> PeExports::NameIndex(std::string_view name) const {
    ByteReader names(names_);
    // The scan does not rely on the names being sorted; the first match wins.
    for (uint32_t i = 0; i < nameCount_; ++i) {
        // The stored name must be the wanted one followed by its zero byte.
        const auto stored = image_->Bytes(names.U32(uint64_t(i) * 4), uint64_t(name.size()) + 1);
        // For a wanted "abc" four bytes are read and the fourth must be 0, so "abcd" does not
        // match.
        if (stored && (*stored)[name.size()] == 0 &&
            std::equal(name.begin(), name.end(), stored->begin(),
                       [](char wanted, uint8_t byte) { return uint8_t(wanted) == byte; }))
            return i;
    }
    return std::nullopt;
}

std::optional<uint32_t> PeExports::Find(std::string_view name) const {
    const std::optional<uint32_t> index = NameIndex(name);
    if (!index) return std::nullopt;
    // The stored ordinal indexes functions_ directly, without the directory's ordinal base.
    const uint16_t ordinal = ByteReader(ordinals_).U16(uint64_t(*index) * 2);
    if (ordinal >= functionCount_) return std::nullopt;
    const uint32_t rva = ByteReader(functions_).U32(uint64_t(ordinal) * 4);
    // Comparing first keeps the subtraction from wrapping. With a directory at 0x2000 of size
    // 0x100, 0x20FF is a forwarder and 0x2100 is not.
    const bool forwarder = rva >= directory_.rva && rva - directory_.rva < directory_.size;
    if (rva == 0 || forwarder) return std::nullopt;
    return rva;
}
