// The program's registry: the current user's branch and the machine-wide
// branch, each kept in one .reg file in its folder ("user.reg" and
// "machine.reg"). Calls keep the meaning of their Win32 namesakes: the same
// results, value types and buffer rules.
//
// When changes reach the disk: every call that changes a branch (CreateKey
// of a new key, SetValue, DeleteValue, DeleteTree) has written the branch file
// before it returns; when the file cannot be written the branch stays as it
// was and the call fails, and LastFileError tells why. Queries see what other
// processes have written since.
//
// The machine-wide branch is shared by a group (see BranchStore); the
// user's is his alone.
//
// A handle names its key by path: after the key is deleted the handle's calls
// fail with ERROR_KEY_DELETED until it is closed, and see the key again if it
// is created anew.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry/branch_store.h"
#include "platform/registry/folders.h"
#include "platform/registry/reg_types.h"

// Writes a warning line to standard error.
void PrintWarning(const std::string& line);

class Registry {
public:
    explicit Registry(const RegistryFolders& folders, WarningSink warn = PrintWarning);
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens subKey below parent (a root or an open key), creating it and the
    // keys missing above it; an empty subKey opens parent itself. Names are
    // joined by '\'. The class string has no place in .reg text and is not
    // kept. *result is set only on success; disposition may be null.
    LSTATUS CreateKey(RegKey parent, std::string_view subKey, std::string_view className, RegKey* result,
                      uint32_t* disposition = nullptr);

    // Opens subKey below parent when it exists, as CreateKey but never
    // writing: ERROR_FILE_NOT_FOUND when it does not.
    LSTATUS OpenKey(RegKey parent, std::string_view subKey, RegKey* result);

    // Copies the value's data into data, which holds *size bytes, and sets
    // *size to the data's length. When data is null only *size is set. When
    // the buffer is too small the result is ERROR_MORE_DATA, *size the length
    // needed and the buffer untouched. *type, when type is not null, is set
    // whenever the value exists. An empty name is the default value.
    LSTATUS QueryValue(RegKey key, std::string_view name, uint32_t* type, void* data, uint32_t* size);

    // Stores size bytes of data as the value, whatever the type; REG_SZ data
    // is UTF-8 text with its zero byte. A new value takes name's spelling, an
    // existing one keeps its own.
    LSTATUS SetValue(RegKey key, std::string_view name, uint32_t type, const void* data, uint32_t size);

    // Replaces the value with what update makes of the value as stored at
    // that moment (null when there is none), under the branch's lock, so no
    // other writer's change comes in between.
    LSTATUS UpdateValue(RegKey key, std::string_view name,
                        const std::function<RegValue(const RegValue* stored)>& update);

    // Stores every one of values in the key in one change: one write of the
    // branch file, and when any of them fails nothing is stored.
    LSTATUS SetValues(RegKey key, std::span<const RegValue> values);

    LSTATUS DeleteValue(RegKey key, std::string_view name);

    // Deletes subKey below key with everything under it; subKey may not be empty.
    LSTATUS DeleteTree(RegKey key, std::string_view subKey);

    // The folder of the current user's branch, where the user's own files go too.
    const std::filesystem::path& UserFolder() const { return userFolder_; }

    // Closing a root does nothing and succeeds.
    LSTATUS CloseKey(RegKey key);

    // What a value of keys becomes where one is stored already; path is the
    // folded path of its key in the branch.
    using ValueMerge =
        std::function<RegValue(const std::string& path, const RegValue& stored, const RegValue& incoming)>;

    // Copies every key and value of keys (a branch as read from .reg text)
    // below key, a root or an open key, in one change: when any of it fails
    // nothing is stored. Values already there under the same names are
    // replaced, or what merge makes of both when it is given; nothing is
    // deleted.
    LSTATUS MergeKeys(RegKey key, const Branch& keys, const ValueMerge& merge = {});

    // The errno of why the last call that changes a branch could not read or
    // write its files (platform/files/file_error.h); 0 when it could.
    int LastFileError() const;

private:
    struct Handle {
        BranchStore* store;
        std::string path;  // folded
    };

    const Handle* Find(RegKey key) const;
    RegKey AddHandle(BranchStore& store, std::string path);
    LSTATUS Change(BranchStore& store, const std::function<LSTATUS(Branch&)>& change);

    std::filesystem::path userFolder_;
    BranchStore user_;
    BranchStore machine_;
    Handle userRoot_;
    Handle machineRoot_;
    std::map<uint32_t, Handle> open_;
    uint32_t lastHandle_ = 0;
    const BranchStore* lastChanged_ = nullptr;
};
