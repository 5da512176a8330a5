/*
 * Stores a tree of registry keys as a flat map from case-folded full path to key, with the
 * original spelling kept beside it. KeyPath checks and folds a relative path, and CreateKey and
 * DeleteTree build on its result. Parent and key arguments must already be folded, while subpaths
 * and value names are folded here. valueCount_ counts the values of all keys together, so whatever
 * adds or removes values must adjust it.
 */
#include "platform/registry/branch.h"

#include <algorithm>

#include "platform/registry/fold_case.h"

namespace {

// Names hold no zero byte (Windows ends them there) and no line break (the
// .reg text could not hold them).
bool IsValidName(std::string_view name) {
    return name.find('\0') == std::string_view::npos && name.find('\n') == std::string_view::npos;
}

size_t Depth(std::string_view path) {
    return path.empty() ? 0 : 1 + static_cast<size_t>(std::count(path.begin(), path.end(), '\\'));
}

std::string Join(std::string_view parent, std::string_view name) {
    std::string path(parent);
    if (!path.empty()) path += '\\';
    path += name;
    return path;
}

// The separator test keeps "AB" out of the subtree of "A", while "A\B" is in it.
bool IsInSubtree(std::string_view path, std::string_view top) {
    return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '\\');
}

}  // namespace

// Ranks the backslash below every other byte so that a key's subtree follows it without a gap,
// which DeleteTree needs. Plain byte order would put "A B" between "A" and "A\B", as a space sorts
// before a backslash.
bool KeyOrder::operator()(std::string_view a, std::string_view b) const {
    auto rank = [](char c) { return c == '\\' ? 0 : int{static_cast<unsigned char>(c)} + 1; };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (rank(a[i]) != rank(b[i])) return rank(a[i]) < rank(b[i]);
    return a.size() < b.size();
}

// The root has the empty path and exists from the start, so top-level keys have a parent to be
// found.
Branch::Branch() { keys_.emplace(std::string(), StoredKey{}); }

const StoredKey* Branch::FindKey(std::string_view foldedPath) const {
    auto it = keys_.find(foldedPath);
    return it == keys_.end() ? nullptr : &it->second;
}

// The parent must exist but the target need not; folded is written only on success.
LSTATUS Branch::KeyPath(std::string_view foldedParent, std::string_view subPath, std::string* folded) const {
    if (!FindKey(foldedParent)) return ERROR_KEY_DELETED;
    if (subPath.empty()) {
        *folded = foldedParent;
        return ERROR_SUCCESS;
    }
    size_t start = 0;
    while (true) {
        size_t end = subPath.find('\\', start);
        std::string_view name = subPath.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty name means a leading, trailing or doubled backslash.
        if (name.empty() || !IsValidName(name)) return ERROR_BAD_PATHNAME;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string path = Join(foldedParent, FoldCase(subPath));
    // Both limits apply to the full folded path, parent included.
    if (path.size() > MAX_KEY_PATH_BYTES || Depth(path) > MAX_KEY_DEPTH) return ERROR_INVALID_PARAMETER;
    *folded = std::move(path);
    return ERROR_SUCCESS;
}

LSTATUS Branch::CreateKey(std::string_view foldedParent, std::string_view subPath, std::string* folded, bool* created) {
    std::string target;
    if (LSTATUS status = KeyPath(foldedParent, subPath, &target)) return status;

    // Walk down from the parent; new keys take their spelling from subPath.
    std::vector<std::pair<std::string, StoredKey>> missing;
    std::string path(foldedParent);
    // KeyPath has already found the parent, so the pointer is not null.
    std::string spelled = FindKey(foldedParent)->path;
    size_t start = 0;
    // Ends only if folding name by name gives the same text as folding subPath whole, as KeyPath
    // does. An empty subPath skips the loop.
    while (path != target) {
        size_t end = subPath.find('\\', start);
        std::string_view name = subPath.substr(start, end == std::string_view::npos ? end : end - start);
        path = Join(path, FoldCase(name));
        const StoredKey* existing = FindKey(path);
        // Existing keys keep their spelling: with "Software" present, "SOFTWARE\Game" is stored as
        // "Software\Game".
        spelled = existing ? existing->path : Join(spelled, name);
        if (!existing) missing.emplace_back(path, StoredKey{spelled, {}});
        // After the last name end is npos and start wraps to 0, but path then equals target and
        // the loop stops.
        start = end + 1;
    }
    // Checked before anything is inserted, so a refused call leaves no partial path behind.
    if (keys_.size() + missing.size() > MAX_KEYS) return ERROR_NOT_ENOUGH_MEMORY;
    for (auto& [keyFolded, key] : missing) keys_.emplace(std::move(keyFolded), std::move(key));
    *folded = std::move(target);
    *created = !missing.empty();
    return ERROR_SUCCESS;
}

LSTATUS Branch::DeleteTree(std::string_view foldedParent, std::string_view subPath) {
    if (subPath.empty()) return ERROR_BAD_PATHNAME;
    std::string top;
    if (LSTATUS status = KeyPath(foldedParent, subPath, &top)) return status;
    auto it = keys_.find(top);
    if (it == keys_.end()) return ERROR_FILE_NOT_FOUND;
    // The subtree is one contiguous run beginning at top, so the loop can stop at the first key
    // outside it.
    while (it != keys_.end() && IsInSubtree(it->first, top)) {
        valueCount_ -= it->second.values.size();
        it = keys_.erase(it);
    }
    return ERROR_SUCCESS;
}

LSTATUS Branch::SetValue(std::string_view foldedKey, std::string_view name, uint32_t type, std::vector<uint8_t> data) {
    auto key = keys_.find(foldedKey);
    if (key == keys_.end()) return ERROR_KEY_DELETED;
    if (!IsValidName(name) || name.size() > MAX_VALUE_NAME_BYTES || data.size() > MAX_VALUE_BYTES)
        return ERROR_INVALID_PARAMETER;
    auto& values = key->second.values;
    std::string folded = FoldCase(name);
    auto value = values.find(folded);
    if (value == values.end()) {
        // Only a new value meets the limit; overwriting still works when the branch is full.
        if (valueCount_ == MAX_VALUES) return ERROR_NOT_ENOUGH_MEMORY;
        values.emplace(std::move(folded), RegValue{std::string(name), type, std::move(data)});
        ++valueCount_;
    } else {
        // The name keeps the spelling it was first stored with.
        value->second.type = type;
        value->second.data = std::move(data);
    }
    return ERROR_SUCCESS;
}

LSTATUS Branch::DeleteValue(std::string_view foldedKey, std::string_view name) {
    auto key = keys_.find(foldedKey);
    if (key == keys_.end()) return ERROR_KEY_DELETED;
    if (key->second.values.erase(FoldCase(name)) == 0) return ERROR_FILE_NOT_FOUND;
    --valueCount_;
    return ERROR_SUCCESS;
}
