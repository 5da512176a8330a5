// The named entries of a PE export table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/module/pe_image.h"

class PeExports {
public:
    // An empty table when the image has none or its table does not fit.
    static PeExports Read(const PeImage& image);

    // Whether the table names it. Names are case-sensitive.
    bool Names(std::string_view name) const { return NameIndex(name).has_value(); }
    // The RVA the name exports. A forwarder (an address inside the export
    // directory) holds no data and is not found.
    std::optional<uint32_t> Find(std::string_view name) const;

private:
    // The name's place in the name table.
    std::optional<uint32_t> NameIndex(std::string_view name) const;

    const PeImage* image_ = nullptr;
    PeDirectory directory_;
    uint32_t functionCount_ = 0;
    uint32_t nameCount_ = 0;
    std::span<const uint8_t> functions_;  // RVAs, by ordinal
    std::span<const uint8_t> names_;      // RVAs of the names
    std::span<const uint8_t> ordinals_;   // the ordinal of each name
};
