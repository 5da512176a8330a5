// Windows-1251, the Cyrillic code page of stored 8-bit Windows text.
#pragma once

#include <string>
#include <string_view>

// Each byte becomes its character. The one byte the code page leaves
// undefined, 0x98, becomes U+FFFD, the replacement character, so that it
// stays visible as damage and never turns back into 0x98.
std::string Cp1251ToUtf8(std::string_view bytes);

// Text a Windows module or file stores without saying its encoding: kept
// when it is already valid UTF-8, read as Windows-1251 otherwise.
std::string WindowsTextToUtf8(std::string_view bytes);

// Each character becomes its byte; a character the code page cannot hold,
// and each bad UTF-8 sequence, becomes one "?".
std::string Utf8ToCp1251(std::string_view text);
