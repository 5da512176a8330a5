// What a screen reader is told of the things a window draws itself on its
// client surface: each part has a name, a description of its state, a place
// and an id that stays the same while the part is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/rect.h"

struct AccessiblePart {
    int64_t id = 0;
    std::string name;
    std::string description;
    Rect rect;  // client coordinates
    bool selected = false;

    friend bool operator==(const AccessiblePart&, const AccessiblePart&) = default;
};

struct AccessibleParts {
    std::vector<AccessiblePart> parts;
    int64_t focus = -1;  // the id of the part with the keyboard's focus, or -1

    friend bool operator==(const AccessibleParts&, const AccessibleParts&) = default;
};
