/*
 * Parses the two halves of a KMahjongg layout, the grid and the description that names it. The
 * grid's rows run on from layer to layer without separators, so a row's running number alone gives
 * its layer and its y. A fault ends the grid with the number of the line it was found on. The
 * returned layout has no name; the caller has to supply one.
 */
#include "core/layout_kmahjongg.h"

#include <charconv>

#include "core/layout_lines.h"

namespace {

// A size line such as "w32"; false when it is not one within reason.
bool ParseSize(std::string_view line, char key, int limit, int& value) {
    if (line.size() < 2 || line.front() != key) return false;
    const char* end = line.data() + line.size();
    const auto [ptr, error] = std::from_chars(line.data() + 1, end, value);
    // Characters after the number, as in "w32x", make the line invalid.
    return error == std::errc{} && ptr == end && value > 0 && value <= limit;
}

}  // namespace

LayoutReading ParseKMahjonggLayout(std::string_view text) {
    LayoutReading reading;
    Layout layout;
    LineReader lines(text);
    auto fail = [&](const std::string& why) {
        // Fault names the line last read, so fail must be called before another line is taken.
        reading.error = lines.Fault(why);
        return reading;
    };
    std::string_view line;
    auto nextLine = [&] {
        // Comment lines are passed over but blank ones are returned, because a blank row still
        // counts towards the layer's height.
        while (lines.next(line))
            if (line.empty() || line.front() != '#') return true;
        return false;
    };
    if (!nextLine()) {
        reading.error = "the file is empty";
        return reading;
    }
    // The fixed sizes of format 1.0; a 1.1 file replaces all three, in the order w, h, d.
    int width = 32, height = 16, depth = 5;
    if (line == "kmahjongg-layout-v1.1") {
        // Wider than our grid is fine while no tile lies beyond it.
        const int limit = 1024;
        if (!nextLine() || !ParseSize(line, 'w', limit, width)) return fail("expected the width, as \"w32\"");
        if (!nextLine() || !ParseSize(line, 'h', limit, height)) return fail("expected the height, as \"h16\"");
        if (!nextLine() || !ParseSize(line, 'd', limit, depth)) return fail("expected the depth, as \"d5\"");
    } else if (line != "kmahjongg-layout-v1.0") {
        return fail("not a KMahjongg layout (unknown first line)");
    }
    int row = 0;
    while (nextLine()) {
        // With 16 rows and 5 layers, rows 0 to 79 fit. Fewer rows are accepted and leave the rest
        // empty.
        if (row >= height * depth) return fail("more rows than " + std::to_string(depth) + " layers hold");
        if (line.size() > size_t(width)) return fail("a row wider than " + std::to_string(width) + " cells");
        for (size_t x = 0; x < line.size(); ++x) {
            const char c = line[x];
            // Only '1' makes a place; the digits 2 to 4 are skipped like empty cells.
            if (c == '.' || c == '2' || c == '3' || c == '4') continue;
            if (c != '1') return fail(std::string("unexpected character '") + c + "'");
            if (layout.places.size() >= LAYOUT_MAX_PLACES)
                return fail("more than " + std::to_string(LAYOUT_MAX_PLACES) + " places");
            // With a height of 16, row 37 is y = 5 on layer 2.
            layout.places.push_back({int(x), row % height, row / height});
        }
        ++row;
    }
    reading.layout = std::move(layout);
    return reading;
}

std::optional<KMahjonggDescription> ParseKMahjonggDesktop(std::string_view text) {
    KMahjonggDescription description;
    std::string russian;
    bool inGroup = false;
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        line = Trimmed(line);
        if (line.starts_with('[')) {
            // Each heading turns the group on or off, so a Name or FileName in another group is
            // ignored.
            inGroup = line == "[KMahjonggLayout]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string value(ClippedName(Trimmed(line.substr(equals + 1))));
        if (key == "Name") description.name = value;
        // Kept apart until the end so that it wins whichever of the two names comes first; names
        // in other languages match no key.
        if (key == "Name[ru]") russian = value;
        if (key == "FileName") description.fileName = value;
    }
    if (description.fileName.empty()) return std::nullopt;
    if (!russian.empty()) description.name = russian;
    return description;
}
