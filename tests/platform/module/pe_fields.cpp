/*
 * Reads and patches little-endian fields by file offset, and finds sections by walking the
 * headers. SectionHeaders parses the table again on each call, so SectionAt, which searches its
 * result, sees earlier patches.
 */
#include "tests/platform/module/pe_fields.h"

#include <algorithm>

uint16_t GetU16(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint16_t(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset) {
    return GetU16(bytes, offset) | uint32_t(GetU16(bytes, offset + 2)) << 16;
}

void PutU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    bytes.at(offset) = uint8_t(value);
    bytes.at(offset + 1) = uint8_t(value >> 8);
}

// The low half is written first, so it may already be changed when the high half throws.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    PutU16(bytes, offset, uint16_t(value));
    PutU16(bytes, offset + 2, uint16_t(value >> 16));
}

std::vector<SectionHeader> SectionHeaders(const std::vector<uint8_t>& bytes) {
    // The field at 0x3C locates the 4-byte signature; the section table follows the 20-byte COFF
    // header and the optional header, whose size is read at coff + 16.
    const size_t coff = GetU32(bytes, 0x3C) + 4;
    const size_t table = coff + 20 + GetU16(bytes, coff + 16);
    std::vector<SectionHeader> headers(GetU16(bytes, coff + 2));
    for (size_t i = 0; i < headers.size(); ++i) {
        SectionHeader& h = headers[i];
        h.at = table + 40 * i;
        // An 8-letter name has no terminating zero.
        for (size_t k = 0; k < 8 && bytes.at(h.at + k) != 0; ++k) h.name += char(bytes[h.at + k]);
        h.virtualSize = GetU32(bytes, h.at + 8);
        h.rva = GetU32(bytes, h.at + 12);
        h.rawSize = GetU32(bytes, h.at + 16);
    }
    return headers;
}

std::optional<SectionHeader> SectionAt(const std::vector<uint8_t>& bytes, uint32_t rva) {
    for (const SectionHeader& h : SectionHeaders(bytes))
        if (rva >= h.rva && rva - h.rva < std::max(h.virtualSize, h.rawSize)) return h;
    return std::nullopt;
}
