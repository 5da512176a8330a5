// Reading a number from the command line: plain decimal
// digits only, so "12abc", "-1" and "+3" are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline std::optional<uint64_t> ParseDecimal(const std::string& text, uint64_t max) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

inline std::optional<uint16_t> ParseGameNumber(const std::string& text) {
    const std::optional<uint64_t> value = ParseDecimal(text, 65535);
    if (!value) return std::nullopt;
    return uint16_t(*value);
}
