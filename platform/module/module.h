// A module read as data: named exports that hold values or texts, and
// resources found by type and name. Tile-set files and the program itself
// (its embedded resources) both answer through it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/module/resource_key.h"

class Module {
public:
    virtual ~Module() = default;

    // Whether the module exports the name, whether or not its value can be read.
    virtual bool IsExported(const std::string& name) const = 0;
    // The 32-bit little-endian value stored at the export's address.
    virtual std::optional<uint32_t> ExportValue(const std::string& name) const = 0;
    // The zero-terminated text stored at the export's address.
    virtual std::optional<std::string> ExportText(const std::string& name) const = 0;
    // The resource's bytes; they live as long as the module.
    virtual std::optional<std::span<const uint8_t>> FindResource(const ResourceKey& type,
                                                                 const ResourceKey& name) const = 0;
};
