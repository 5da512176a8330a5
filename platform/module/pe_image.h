// The layout of a PE file (PE32 or PE32+) as far as reading it as data needs:
// its sections and the export and resource data directories. Addresses are
// RVAs; they reach the file only through the section table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct PeDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct PeSection {
    uint32_t rva = 0;
    uint32_t extent = 0;  // bytes the section spans in memory
    uint32_t fileOffset = 0;
    uint32_t bytesInFile = 0;  // the part of the extent backed by the file
};

// What the loader maps from an address to the end of its section: the
// file's bytes, then zeros where the section is longer than its file data.
struct PeMapped {
    std::span<const uint8_t> fileBytes;
    uint64_t zeros = 0;

    uint64_t Size() const { return fileBytes.size() + zeros; }
};

struct PeImage {
    std::span<const uint8_t> file;
    std::vector<PeSection> sections;  // by RVA, none overlapping
    PeDirectory exports;
    PeDirectory resources;

    // Nothing unless the headers and the section table are whole and sane.
    static std::optional<PeImage> Parse(std::span<const uint8_t> file);

    // The file's bytes for [rva, rva + size): all inside one section's data.
    std::optional<std::span<const uint8_t>> Bytes(uint32_t rva, uint64_t size) const;
    // The section's memory from rva on; nothing when no section holds rva.
    std::optional<PeMapped> MappedFrom(uint32_t rva) const;
};
