// Little-endian reads from bytes that may be broken or hostile. A read that
// does not fit yields zeros and marks the reader failed, so a parser reads the
// fields of a structure and checks once.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bytes/little_endian.h"

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Failed() const { return failed_; }

    // Empty (and failed) unless all of [offset, offset + size) is inside.
    std::span<const uint8_t> Bytes(uint64_t offset, uint64_t size) {
        if (offset > bytes_.size() || size > bytes_.size() - offset) {
            failed_ = true;
            return {};
        }
        return bytes_.subspan(size_t(offset), size_t(size));
    }
    uint16_t U16(uint64_t offset) {
        std::span<const uint8_t> b = Bytes(offset, 2);
        return b.empty() ? 0 : ReadLe16(b, 0);
    }
    uint32_t U32(uint64_t offset) {
        std::span<const uint8_t> b = Bytes(offset, 4);
        return b.empty() ? 0 : ReadLe32(b, 0);
    }

private:
    std::span<const uint8_t> bytes_;
    bool failed_ = false;
};
