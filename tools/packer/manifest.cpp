/*
 * Turns manifest text into a TileSetManifest, or into the first error met. ParseManifest cuts one
 * line at a time off the front of the text, splits it at "=" and looks the key up in two tables of
 * pointers to the result's own fields, so a match writes straight into the struct. The counts in
 * "seen" refuse duplicates, join repeated "Names" and, after the last line, show which required
 * keys are absent.
 */
#include "tools/packer/manifest.h"

#include <charconv>
#include <map>
#include <optional>

namespace {

// The carriage return is dropped at the back only, which is where it stands once a CR LF line has
// been cut at its line feed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<int32_t> Number(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so comparing the end refuses "12px".
    // Empty text and values beyond 32 bits come back as errors; "-5" is accepted, "+5" is not.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A picture's path as the manifest may give it: relative, with no ".."
// component, so it names a file inside the manifest's folder.
bool StaysInside(const std::filesystem::path& path) {
    // has_root_path also catches a bare drive such as "C:a" on Windows, which is not absolute yet
    // would leave the folder.
    if (path.empty() || path.has_root_path()) return false;
    for (const std::filesystem::path& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::variant<TileSetManifest, std::string> ParseManifest(std::string_view text, const std::filesystem::path& folder) {
    TileSetManifest m;
    const std::map<std::string_view, int32_t*> numbers = {{"Version", &m.version},
                                                          {"TileWidth", &m.tileWidth},
                                                          {"TileHeight", &m.tileHeight},
                                                          {"TileDepth", &m.tileDepth},
                                                          {"NeedOutline", &m.needOutline}};
    const std::map<std::string_view, std::filesystem::path*> pictures = {
        {"IDB_TILESET", &m.faces}, {"IDB_BOTTOM", &m.bottom}, {"IDB_LEFT", &m.left}};
    std::map<std::string, int> seen;
    // Editors on Windows start UTF-8 files with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // The module stores text up to its first zero byte, and paths end there too.
        if (line.find('\0') != std::string_view::npos) return where + "holds a NUL byte";
        // Only the first "=" splits the line, so "Names = a=b" yields the value "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return where + "expected \"Key = value\"";
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key != "Names" && seen[std::string(key)]++ > 0) return where + "\"" + std::string(key) + "\" given twice";

        if (const auto n = numbers.find(key); n != numbers.end()) {
            const std::optional<int32_t> number = Number(value);
            if (!number)
                return where + "\"" + std::string(key) + "\" needs a whole number, not \"" + std::string(value) + "\"";
            if (key == "NeedOutline" && *number != 0 && *number != 1)
                return where + "\"NeedOutline\" is 0 or 1, not " + std::string(value);
            *n->second = *number;
        } else if (const auto p = pictures.find(key); p != pictures.end()) {
            if (value.empty()) return where + "\"" + std::string(key) + "\" needs a picture file";
            const std::filesystem::path picture(value);
            if (!StaysInside(picture))
                return where + "\"" + std::string(key) + "\" must name a file inside the manifest's folder, not \"" +
                       std::string(value) + "\"";
            *p->second = folder / picture;
        } else if (key == "Names") {
            // Counting lines, not looking at the text so far, keeps an empty first line: "Names ="
            // followed by "Names = x" gives CR LF and then "x".
            if (seen["Names"]++ > 0) m.names += "\r\n";
            m.names += value;
        } else {
            return where + "unknown key \"" + std::string(key) + "\"";
        }
    }
    // This checks presence, not value. Version, NeedOutline and Names may be left out and keep
    // their defaults.
    for (const char* required : {"TileWidth", "TileHeight", "TileDepth", "IDB_TILESET", "IDB_BOTTOM", "IDB_LEFT"})
        if (seen[required] == 0) return std::string("missing \"") + required + "\"";
    return m;
}
