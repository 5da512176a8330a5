/*
 * Cuts and trims text for the layout parsers without copying it: the results are views into the
 * caller's text and must not outlive it.
 */
#include "core/layout_lines.h"

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string_view ClippedName(std::string_view name) {
    if (name.size() <= LAYOUT_MAX_NAME_BYTES) return name;
    // If byte 200 continues a character, the cut moves back to that character's lead byte and
    // drops it whole.
    size_t end = LAYOUT_MAX_NAME_BYTES;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

bool LineReader::next(std::string_view& line) {
    if (rest_.empty()) return false;
    const size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    // Only the end is trimmed, '\r' included; leading blanks stay because they count as columns in
    // a layer's rows.
    const size_t last = line.find_last_not_of(" \t\r");
    line = last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
    ++number_;
    return true;
}
