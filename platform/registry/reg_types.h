// Registry results, value types and key handles, with the numbers Win32 gives
// them, so callers written against the Windows registry read the same.
#pragma once

#include <cstdint>

using LSTATUS = int32_t;

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;  // no such value or key
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;   // the branch file cannot be read or written
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_NOT_ENOUGH_MEMORY = 8;   // the branch would pass one of its caps
constexpr LSTATUS ERROR_WRITE_FAULT = 29;        // writing the branch file failed otherwise
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;  // a name, path or data out of bounds
constexpr LSTATUS ERROR_BAD_PATHNAME = 161;      // an empty name inside a key path
constexpr LSTATUS ERROR_MORE_DATA = 234;         // the caller's buffer is too small
constexpr LSTATUS ERROR_KEY_DELETED = 1018;      // the handle's key no longer exists

// Value types. Any other 32-bit number is a valid type too; its data is
// kept as raw bytes like these.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;  // the program's UTF-8 text and its zero byte
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;  // 32-bit little-endian
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_QWORD = 11;

// What a create-or-open call did.
constexpr uint32_t REG_CREATED_NEW_KEY = 1;
constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

// A key handle: one of the two branch roots, or a key opened through
// Registry::CreateKey. The zero handle is no key.
struct RegKey {
    uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(RegKey, RegKey) = default;
};

constexpr RegKey HKEY_CURRENT_USER{0x80000001};
constexpr RegKey HKEY_LOCAL_MACHINE{0x80000002};
