// The program's own resources, answering like a module: the game asks the
// program and a tile-set file for bitmaps the same way.
#pragma once

#include <span>

#include "platform/module/module.h"
#include "resources/embedded.h"

class ProgramModule final : public Module {
public:
    // The table must outlive the module; the program passes EmbeddedResources().
    explicit ProgramModule(std::span<const EmbeddedResource> resources) : resources_(resources) {}

    // The program exports no data.
    bool IsExported(const std::string&) const override { return false; }
    std::optional<uint32_t> ExportValue(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> ExportText(const std::string&) const override { return std::nullopt; }
    // The first entry of the table with that type and name.
    std::optional<std::span<const uint8_t>> FindResource(const ResourceKey& type,
                                                         const ResourceKey& name) const override;

private:
    std::span<const EmbeddedResource> resources_;
};
