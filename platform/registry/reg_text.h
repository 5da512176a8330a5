// The .reg text form of one branch, as regedit writes and reads it.
//
// We write UTF-8 without a byte-order mark under the header "Windows Registry
// Editor Version 5.00". Strings that are valid UTF-8 with one ending zero byte
// are written quoted; any other REG_SZ, and every type but REG_DWORD of four
// bytes and REG_BINARY, is written as hex(type) bytes, so all data reads back
// exactly.
//
// Reading also takes UTF-16LE with a byte-order mark (regedit's export on
// Windows), "REGEDIT4" files, a UTF-8 byte-order mark, CRLF line ends, hex
// lists continued with a trailing backslash, ';' comments, the default value
// '@', and the deletions "[-key]" and "name"=-. Data given as hex bytes is
// taken as it stands, whatever the file's text encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry/branch.h"

constexpr size_t MAX_REG_FILE_BYTES = size_t{4} << 20;    // the rest of a longer file is ignored
constexpr size_t MAX_REG_LINE_BYTES = size_t{512} << 10;  // continuations included

constexpr std::string_view HEADER_TEXT_5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view HEADER_TEXT_4 = "REGEDIT4";

constexpr std::string_view CURRENT_USER_ROOT = "HKEY_CURRENT_USER";
constexpr std::string_view LOCAL_MACHINE_ROOT = "HKEY_LOCAL_MACHINE";

struct RegTextRead {
    Branch branch;           // what could be understood
    std::string problem;     // the first thing that could not; empty when none
    size_t problemLine = 0;  // its line, from 1; 0 when it concerns the whole file
    bool deletes = false;    // the text deleted keys or values of its own branch
};

// Keys under roots other than rootName are not taken, and count as a problem,
// unless their root is one of passOver: then they are passed over quietly,
// though their lines must still be understood. So one file holding several
// branches can be read one branch at a time.
RegTextRead ReadRegText(std::span<const uint8_t> bytes, std::string_view rootName,
                        std::initializer_list<std::string_view> passOver = {});

std::string WriteRegText(const Branch& branch, std::string_view rootName);
