// Line by line through a layout file's text, whatever its line ends.
#pragma once

#include <string>
#include <string_view>

constexpr size_t LAYOUT_MAX_NAME_BYTES = 200;

std::string_view Trimmed(std::string_view text);

// A name cut to LAYOUT_MAX_NAME_BYTES without splitting a UTF-8 character.
std::string_view ClippedName(std::string_view name);

class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    // The next line without its end and trailing blanks; false at the end.
    bool next(std::string_view& line);
    int number() const { return number_; }  // of the line last returned, from 1
    // "line N: why", for the line last returned.
    std::string Fault(std::string_view why) const {
        return "line " + std::to_string(number_) + ": " + std::string(why);
    }

private:
    std::string_view rest_;
    int number_ = 0;
};
