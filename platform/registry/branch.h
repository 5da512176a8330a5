// One registry branch held in memory: its keys by path, each with its typed
// values. Names keep the spelling they were first given and are found
// without regard to case. The branch root is the key with the empty path and
// always exists; every key's parent exists too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/reg_types.h"

// Caps that keep a hostile file or caller from exhausting memory.
constexpr size_t MAX_KEY_DEPTH = 64;
constexpr size_t MAX_KEY_PATH_BYTES = 1024;
constexpr size_t MAX_KEYS = 8192;  // the root included
constexpr size_t MAX_VALUE_NAME_BYTES = 4096;
constexpr size_t MAX_VALUE_BYTES = 65536;
constexpr size_t MAX_VALUES = 65536;

struct RegValue {
    std::string name;  // "" is the key's default value
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;

    friend bool operator==(const RegValue&, const RegValue&) = default;
};

struct StoredKey {
    std::string path;                        // below the branch root, names joined by '\'
    std::map<std::string, RegValue> values;  // by folded name

    friend bool operator==(const StoredKey&, const StoredKey&) = default;
};

// Orders folded paths so that a key comes right before its subtree, and the
// subtree is contiguous.
struct KeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class Branch {
public:
    using Keys = std::map<std::string, StoredKey, KeyOrder>;  // by folded path

    Branch();

    const Keys& keys() const { return keys_; }
    const StoredKey* FindKey(std::string_view foldedPath) const;

    // The folded path of subPath below the key at foldedParent, which must
    // exist; an empty subPath names the parent itself.
    LSTATUS KeyPath(std::string_view foldedParent, std::string_view subPath, std::string* folded) const;
    // Creates the key with the keys missing above it.
    LSTATUS CreateKey(std::string_view foldedParent, std::string_view subPath, std::string* folded, bool* created);
    // Removes the key with everything under it; the root cannot go.
    LSTATUS DeleteTree(std::string_view foldedParent, std::string_view subPath);

    LSTATUS SetValue(std::string_view foldedKey, std::string_view name, uint32_t type, std::vector<uint8_t> data);
    LSTATUS DeleteValue(std::string_view foldedKey, std::string_view name);

    friend bool operator==(const Branch&, const Branch&) = default;

private:
    Keys keys_;
    size_t valueCount_ = 0;
};
