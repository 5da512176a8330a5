/*
 * Turns the headers of a PE file into a checked section table and two directory entries, then
 * translates RVAs into file bytes through that table. Parse does the range and overlap checks up
 * front, and Bytes and MappedFrom rely on them when they cut spans from the file. The image only
 * views the file's bytes, so they must outlive it.
 */
#include "platform/module/pe_image.h"

#include <algorithm>

#include "platform/module/byte_reader.h"

namespace {

constexpr uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint64_t kDosNewHeaderField = 0x3C;
constexpr uint64_t kCoffHeaderSize = 20;
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint64_t kDirectoryEntrySize = 8;
constexpr uint32_t kExportDirectoryIndex = 0;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint32_t kMaxDirectories = 16;
// The Windows loader refuses more.
constexpr uint16_t kMaxSections = 96;
constexpr uint64_t kAddressSpace = uint64_t(1) << 32;

// Offsets from the start of the optional header.
struct OptionalHeaderLayout {
    uint64_t directoryCountField;
    uint64_t directories;
};

// PE32+ has both fields 16 bytes further on, because its four stack and heap sizes are 64 bits
// wide.
std::optional<OptionalHeaderLayout> LayoutFor(uint16_t magic) {
    if (magic == kPe32Magic) return OptionalHeaderLayout{92, 96};
    if (magic == kPe32PlusMagic) return OptionalHeaderLayout{108, 112};
    return std::nullopt;
}

// Uses the extent in memory, so an address past the section's file data still finds its section.
const PeSection* SectionAt(const std::vector<PeSection>& sections, uint32_t rva) {
    for (const PeSection& section : sections)
        if (rva >= section.rva && rva - section.rva < section.extent) return &section;
    return nullptr;
}

}  // namespace

std::optional<PeImage> PeImage::Parse(std::span<const uint8_t> file) {
    ByteReader in(file);
    if (in.U16(0) != kDosMagic) return std::nullopt;
    // Held in 64 bits so that later sums cannot wrap when the declared offset is near 4 GiB; the
    // reads then simply fail.
    const uint64_t pe = in.U32(kDosNewHeaderField);
    if (in.Failed() || in.U32(pe) != kPeSignature) return std::nullopt;
    const uint64_t coff = pe + 4;
    const uint16_t sectionCount = in.U16(coff + 2);
    const uint16_t optionalSize = in.U16(coff + 16);
    const uint64_t optional = coff + kCoffHeaderSize;
    const std::optional<OptionalHeaderLayout> layout = LayoutFor(in.U16(optional));
    if (in.Failed() || !layout || optionalSize < layout->directories || sectionCount > kMaxSections)
        return std::nullopt;

    // Directories past the declared count, or past the optional header, are absent.
    const uint32_t room = uint32_t((optionalSize - layout->directories) / kDirectoryEntrySize);
    // The check above keeps the subtraction in room from going below zero. A PE32 optional header
    // of 224 bytes has room for (224 - 96) / 8 = 16 entries; one of 104 bytes has room for the
    // export entry alone.
    const uint32_t directoryCount = std::min({in.U32(optional + layout->directoryCountField), room, kMaxDirectories});
    auto directory = [&](uint32_t index) {
        if (index >= directoryCount) return PeDirectory{};
        const uint64_t at = optional + layout->directories + index * kDirectoryEntrySize;
        return PeDirectory{in.U32(at), in.U32(at + 4)};
    };

    PeImage image;
    image.file = file;
    image.exports = directory(kExportDirectoryIndex);
    image.resources = directory(kResourceDirectoryIndex);
    // Read only for its effect on Failed(): the whole optional header must lie in the file, not
    // just the fields used.
    in.Bytes(optional, optionalSize);
    if (in.Failed()) return std::nullopt;

    const uint64_t table = optional + optionalSize;
    for (uint64_t i = 0; i < sectionCount; ++i) {
        const uint64_t header = table + i * kSectionHeaderSize;
        const uint32_t virtualSize = in.U32(header + 8);
        const uint32_t rva = in.U32(header + 12);
        const uint32_t rawSize = in.U32(header + 16);
        const uint32_t rawOffset = in.U32(header + 20);
        if (in.Failed()) return std::nullopt;
        // Lets Bytes and MappedFrom take subspans without checking against the file size again.
        if (rawSize > 0 && uint64_t(rawOffset) + rawSize > file.size()) return std::nullopt;
        // A virtual size of 0 means the raw size, as the loader reads it.
        const uint32_t extent = virtualSize != 0 ? virtualSize : rawSize;
        // A section may end exactly at 4 GiB, but not beyond.
        if (uint64_t(rva) + extent > kAddressSpace) return std::nullopt;
        if (extent == 0) continue;
        // With no raw data the file offset means nothing; keep it from pointing outside.
        image.sections.push_back(PeSection{rva, extent, rawSize > 0 ? rawOffset : 0, std::min(rawSize, extent)});
    }
    // Once sorted, comparing neighbours is enough to rule out any overlap. A section at 0x1000
    // with extent 0x1000 allows the next at 0x2000, but not at 0x1FFF.
    std::sort(image.sections.begin(), image.sections.end(),
              [](const PeSection& a, const PeSection& b) { return a.rva < b.rva; });
    for (size_t i = 1; i < image.sections.size(); ++i) {
        const PeSection& before = image.sections[i - 1];
        if (uint64_t(before.rva) + before.extent > image.sections[i].rva) return std::nullopt;
    }
    return image;
}

std::optional<std::span<const uint8_t>> PeImage::Bytes(uint32_t rva, uint64_t size) const {
    const PeSection* section = SectionAt(sections, rva);
    if (!section) return std::nullopt;
    const uint64_t inSection = rva - section->rva;
    // Subtracting instead of adding avoids overflow for a huge size. With 0x200 bytes in the file,
    // 0x10 bytes at 0x1F0 fit and 0x11 do not, even if the section is longer in memory.
    if (inSection > section->bytesInFile || size > section->bytesInFile - inSection) return std::nullopt;
    return file.subspan(size_t(section->fileOffset + inSection), size_t(size));
}

std::optional<PeMapped> PeImage::MappedFrom(uint32_t rva) const {
    const PeSection* section = SectionAt(sections, rva);
    if (!section) return std::nullopt;
    const uint64_t inSection = rva - section->rva;
    // With extent 0x1000 and 0x200 bytes in the file, an address 0x300 into the section gives no
    // file bytes and 0xD00 zeros; one 0x100 in gives 0x100 file bytes and 0xE00 zeros.
    if (inSection >= section->bytesInFile) return PeMapped{{}, section->extent - inSection};
    return PeMapped{file.subspan(size_t(section->fileOffset + inSection), size_t(section->bytesInFile - inSection)),
                    section->extent - section->bytesInFile};
}
