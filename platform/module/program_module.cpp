/*
 * Finds an embedded resource by scanning the table in order; the result is a span over the entry's
 * own data, not a copy.
 */
#include "platform/module/program_module.h"

#include <string_view>

namespace {

// A non-null text decides alone; the number counts only when there is none.
bool KeyMatches(const ResourceKey& key, uint16_t number, const char* text) {
    return text ? key.Matches(std::string_view(text)) : key.Matches(number);
}

}  // namespace

std::optional<std::span<const uint8_t>> ProgramModule::FindResource(const ResourceKey& type,
                                                                    const ResourceKey& name) const {
    for (const EmbeddedResource& resource : resources_)
        if (KeyMatches(type, resource.typeNumber, resource.typeName) &&
            KeyMatches(name, resource.nameNumber, resource.name))
            return std::span<const uint8_t>(resource.data, resource.size);
    return std::nullopt;
}
