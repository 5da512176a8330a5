// Resources in a PE resource tree: type, then name, then language.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/module/pe_image.h"
#include "platform/module/resource_key.h"

// The bytes of the first language entry under the first entries matching
// type and name; nothing when any step of the way is broken.
std::optional<std::span<const uint8_t>> FindPeResource(const PeImage& image, const ResourceKey& type,
                                                       const ResourceKey& name);
