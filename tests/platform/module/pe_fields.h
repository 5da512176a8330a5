// Reading back the fields and sections of a built module, for tests that
// check or break them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/packer/pe_writer.h"
// Little-endian fields of a built file, read or written; an offset outside
// the file throws, so a test that aims wrong fails instead of reading past
// the end.
uint16_t GetU16(const std::vector<uint8_t>& bytes, size_t offset);
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset);
void PutU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value);
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// A section header of any PE file, as the file has it.
struct SectionHeader {
    std::string name;
    size_t at = 0;  // the header's file offset
    uint32_t virtualSize = 0;
    uint32_t rva = 0;
    uint32_t rawSize = 0;
};
std::vector<SectionHeader> SectionHeaders(const std::vector<uint8_t>& bytes);
// The section whose memory holds rva.
std::optional<SectionHeader> SectionAt(const std::vector<uint8_t>& bytes, uint32_t rva);
