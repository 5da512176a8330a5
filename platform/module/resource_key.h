// A resource type or name as Windows keeps them: a 16-bit number, or a text
// compared without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

constexpr uint16_t RT_BITMAP = 2;
constexpr uint16_t RT_ICON = 3;
constexpr uint16_t RT_MENU = 4;
constexpr uint16_t RT_DIALOG = 5;
constexpr uint16_t RT_ACCELERATOR = 9;
constexpr uint16_t RT_GROUP_ICON = 14;

class ResourceKey {
public:
    // The constructors are implicit, so a call can pass RT_BITMAP or a string literal where a key
    // is expected.
    ResourceKey(uint16_t number) : value_(number) {}
    ResourceKey(std::string name) : value_(std::move(name)) {}
    // The name must not be null, since std::string is built from it.
    ResourceKey(const char* name) : value_(std::string(name)) {}

    bool IsNumber() const { return std::holds_alternative<uint16_t>(value_); }
    // Number and Name throw std::bad_variant_access when the key holds the other kind, so check
    // IsNumber first.
    uint16_t Number() const { return std::get<uint16_t>(value_); }
    const std::string& Name() const { return std::get<std::string>(value_); }

    bool Matches(uint16_t number) const { return IsNumber() && Number() == number; }
    // A number never matches a text: key 2 differs from "2".
    bool Matches(std::string_view name) const {
        if (IsNumber() || Name().size() != name.size()) return false;
        for (size_t i = 0; i < name.size(); ++i)
            if (Fold(Name()[i]) != Fold(name[i])) return false;
        return true;
    }

private:
    // Folds ASCII letters only; other bytes must be equal.
    static char Fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
    std::variant<uint16_t, std::string> value_;
};
