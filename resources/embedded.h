// The program's own resources, compiled in at build time from the manifest
// resources/resources.list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct EmbeddedResource {
    uint16_t typeNumber;   // when typeName is null
    const char* typeName;  // "JPEG", "WAVE", ...; null for a numbered type
    uint16_t nameNumber;   // when name is null
    const char* name;      // "IDJ_DEF_BCKG", ...; null for a numbered resource
    const uint8_t* data;
    size_t size;
};

std::span<const EmbeddedResource> EmbeddedResources();
