/*
 * Turns key handles into a branch store and a folded key path, then reads or changes that branch.
 * Queries look in the store's Current branch; changes hand a function to the store, which runs it
 * on the branch as freshly read and writes the result. A handle keeps only a path, never a pointer
 * to a key, so it outlasts rereads of the file and the key is looked up again at each use.
 */
#include "platform/registry/registry.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/registry/fold_case.h"
#include "platform/registry/reg_text.h"

namespace {

// Opened keys are numbered below the roots' handles.
constexpr uint32_t LAST_OPEN_HANDLE = 0x7FFFFFFF;

}  // namespace

void PrintWarning(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The root handles point at this object's own stores, so those must be declared before them and
// the object must not be copied. The empty path is the top of a branch.
Registry::Registry(const RegistryFolders& folders, WarningSink warn)
    : userFolder_(folders.user),
      user_(folders.user / "user.reg", std::string(CURRENT_USER_ROOT), FileSharing::Private, warn),
      machine_(folders.machine / "machine.reg", std::string(LOCAL_MACHINE_ROOT), FileSharing::Group, warn),
      userRoot_{&user_, ""},
      machineRoot_{&machine_, ""} {}

LSTATUS Registry::Change(BranchStore& store, const std::function<LSTATUS(Branch&)>& change) {
    lastChanged_ = &store;
    return store.Change(change);
}

int Registry::LastFileError() const { return lastChanged_ ? lastChanged_->LastFileError() : 0; }

// The result points into the handle table and holds until that key is closed; map entries stay put
// while other keys are opened.
const Registry::Handle* Registry::Find(RegKey key) const {
    if (key == HKEY_CURRENT_USER) return &userRoot_;
    if (key == HKEY_LOCAL_MACHINE) return &machineRoot_;
    auto it = open_.find(key.value);
    return it == open_.end() ? nullptr : &it->second;
}

LSTATUS Registry::CreateKey(RegKey parent, std::string_view subKey, std::string_view, RegKey* result,
                            uint32_t* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    const Handle* where = Find(parent);
    if (!where) return ERROR_INVALID_HANDLE;
    BranchStore& store = *where->store;
    const std::string parentPath = where->path;

    // A key that exists is opened without the lock, so that a branch in a
    // folder we may not write can still be read.
    const Branch& now = store.Current();
    std::string path;
    if (LSTATUS status = now.KeyPath(parentPath, subKey, &path)) return status;
    bool created = false;
    if (!now.FindKey(path)) {
        // Another process may have created the key since the look above. created is set inside the
        // change, on the branch as read under the lock, so the disposition follows what was found
        // there.
        LSTATUS status =
            Change(store, [&](Branch& branch) { return branch.CreateKey(parentPath, subKey, &path, &created); });
        if (status) return status;
    }

    *result = AddHandle(store, std::move(path));
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

// The handle is added last, so a failed call leaves none behind.
LSTATUS Registry::OpenKey(RegKey parent, std::string_view subKey, RegKey* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    const Handle* where = Find(parent);
    if (!where) return ERROR_INVALID_HANDLE;
    const Branch& now = where->store->Current();
    std::string path;
    if (LSTATUS status = now.KeyPath(where->path, subKey, &path)) return status;
    if (!now.FindKey(path)) return ERROR_FILE_NOT_FOUND;
    *result = AddHandle(*where->store, std::move(path));
    return ERROR_SUCCESS;
}

RegKey Registry::AddHandle(BranchStore& store, std::string path) {
    do {
        // The remainder wraps the count: 0 gives 1, and 0x7FFFFFFF gives 0 + 1 = 1. So a number is
        // never 0, which means no key, nor a root's; the loop passes over numbers still open.
        lastHandle_ = lastHandle_ % LAST_OPEN_HANDLE + 1;
    } while (open_.count(lastHandle_));
    open_.emplace(lastHandle_, Handle{&store, std::move(path)});
    return RegKey{lastHandle_};
}

LSTATUS Registry::QueryValue(RegKey key, std::string_view name, uint32_t* type, void* data, uint32_t* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    const StoredKey* stored = where->store->Current().FindKey(where->path);
    if (!stored) return ERROR_KEY_DELETED;
    auto it = stored->values.find(FoldCase(name));
    if (it == stored->values.end()) return ERROR_FILE_NOT_FOUND;

    const RegValue& value = it->second;
    // Set before the size test, so a caller whose buffer is too small learns the type as well.
    if (type) *type = value.type;
    const auto length = static_cast<uint32_t>(value.data.size());
    // A 4-byte buffer for a 6-byte value ends here with *size 6, and the caller can come back with
    // 6 bytes.
    if (data && *size < length) {
        *size = length;
        return ERROR_MORE_DATA;
    }
    // An empty vector may give a null pointer, which memcpy must not be handed even for no bytes.
    if (data && length) std::memcpy(data, value.data.data(), length);
    if (size) *size = length;
    return ERROR_SUCCESS;
}

LSTATUS Registry::SetValue(RegKey key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
    // Null data is allowed when size is 0, and stores an empty value.
    if ((!data && size) || size > MAX_VALUE_BYTES) return ERROR_INVALID_PARAMETER;
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    if (size) bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    const std::string& path = where->path;
    return Change(*where->store, [&](Branch& branch) { return branch.SetValue(path, name, type, bytes); });
}

LSTATUS Registry::UpdateValue(RegKey key, std::string_view name,
                              const std::function<RegValue(const RegValue* stored)>& update) {
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    const std::string& path = where->path;
    return Change(*where->store, [&](Branch& branch) {
        const StoredKey* stored = branch.FindKey(path);
        if (!stored) return ERROR_KEY_DELETED;
        const auto value = stored->values.find(FoldCase(name));
        // update sees the value in place in the branch, so its result is finished before SetValue
        // touches that value. The pointer must not be kept after update returns.
        RegValue updated = update(value == stored->values.end() ? nullptr : &value->second);
        return branch.SetValue(path, name, updated.type, std::move(updated.data));
    });
}

LSTATUS Registry::SetValues(RegKey key, std::span<const RegValue> values) {
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    const std::string& path = where->path;
    return Change(*where->store, [&](Branch& branch) {
        // The first refusal ends the change with its status, and the store then writes nothing,
        // not even the values already set.
        for (const RegValue& value : values)
            if (LSTATUS status = branch.SetValue(path, value.name, value.type, value.data)) return status;
        return ERROR_SUCCESS;
    });
}

LSTATUS Registry::DeleteValue(RegKey key, std::string_view name) {
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    const std::string& path = where->path;
    return Change(*where->store, [&](Branch& branch) { return branch.DeleteValue(path, name); });
}

LSTATUS Registry::DeleteTree(RegKey key, std::string_view subKey) {
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    const std::string& path = where->path;
    return Change(*where->store, [&](Branch& branch) { return branch.DeleteTree(path, subKey); });
}

LSTATUS Registry::MergeKeys(RegKey key, const Branch& keys, const ValueMerge& merge) {
    const Handle* where = Find(key);
    if (!where) return ERROR_INVALID_HANDLE;
    const std::string& top = where->path;
    return Change(*where->store, [&](Branch& branch) {
        for (const auto& [folded, source] : keys.keys()) {
            std::string path;
            bool created = false;
            if (LSTATUS status = branch.CreateKey(top, source.path, &path, &created)) return status;
            for (const auto& [name, value] : source.values) {
                // Looked up anew for each value, since the SetValue before may have altered the
                // map. name is the folded form used for finding; value.name carries the spelling.
                const auto& stored = branch.FindKey(path)->values;
                const auto old = merge ? stored.find(name) : stored.end();
                // Without a merge function old is the end, so the incoming value is taken whole.
                // merged is a copy and does not depend on old while SetValue replaces it.
                const RegValue merged = old == stored.end() ? value : merge(path, old->second, value);
                if (LSTATUS status = branch.SetValue(path, value.name, merged.type, merged.data)) return status;
            }
        }
        return ERROR_SUCCESS;
    });
}

LSTATUS Registry::CloseKey(RegKey key) {
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    // erase counts what it removed, so the zero handle or a number not open gives
    // ERROR_INVALID_HANDLE.
    return open_.erase(key.value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
