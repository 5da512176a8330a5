// Finding an embedded resource and reading little-endian fields out of it.
#pragma once

#include "resources/embedded.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

// A resource's type or name: a number, or a text when text is set.
struct ResourceRef {
    uint16_t number = 0;
    const char* text = nullptr;
};

inline std::string Describe(ResourceRef key) { return key.text ? std::string(key.text) : std::to_string(key.number); }

inline bool Matches(uint16_t number, const char* text, ResourceRef key) {
    if (key.text) return text && std::strcmp(text, key.text) == 0;
    return !text && number == key.number;
}

inline const EmbeddedResource* FindEmbedded(ResourceRef type, ResourceRef name) {
    for (const EmbeddedResource& r : EmbeddedResources())
        if (Matches(r.typeNumber, r.typeName, type) && Matches(r.nameNumber, r.name, name)) return &r;
    return nullptr;
}

inline std::span<const uint8_t> Bytes(const EmbeddedResource& r) { return {r.data, r.size}; }

// True when [offset, offset + length) lies inside bytes, without overflow.
inline bool Inside(std::span<const uint8_t> bytes, uint64_t offset, uint64_t length) {
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

// The caller checks Inside() first.
inline uint16_t Le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
inline uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(Le16(b, at)) | uint32_t(Le16(b, at + 2)) << 16;
}
inline int32_t LeSigned32(std::span<const uint8_t> b, size_t at) { return int32_t(Le32(b, at)); }

inline bool HasTag(std::span<const uint8_t> b, size_t at, const char (&tag)[5]) {
    return Inside(b, at, 4) && std::memcmp(b.data() + at, tag, 4) == 0;
}
