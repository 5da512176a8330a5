/*
 * Reads layouts out of map XML with a small tag scanner instead of a full XML parser. NextElement
 * hands out one tag at a time, and ParseGnomeMaps feeds them to a MapBuilder: a map tag starts a
 * builder, a layer tag sets its current layer, shape tags add places, and the closing tag turns it
 * into a reading. A fault stays with its map, so the maps after it are still read. Coordinates are
 * doubled on the way in, from tiles to half-tile cells.
 */
#include "core/layout_gnome.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "core/layout_lines.h"

namespace {

// Enough files hold at most a few dozen maps; more is not a map file.
constexpr size_t MAX_MAPS = 256;

// A tag's name and attributes, copied out of the text. One object is reused for tag after tag, so
// NextElement must clear the attributes each time.
struct Element {
    std::string name;  // "/layer" for a closing tag
    std::map<std::string, std::string, std::less<>> attributes;
};

// The next tag from text, skipping comments, declarations and character
// data; false at the end or at a tag that does not close.
bool NextElement(std::string_view& text, Element& element) {
    while (true) {
        const size_t open = text.find('<');
        if (open == std::string_view::npos) return false;
        text.remove_prefix(open + 1);
        // Comments are handled before the search for '>', since a comment may itself hold tags or
        // a '>'.
        if (text.starts_with("!--")) {
            const size_t end = text.find("-->");
            if (end == std::string_view::npos) return false;
            text.remove_prefix(end + 3);
            continue;
        }
        const size_t close = text.find('>');
        if (close == std::string_view::npos) return false;
        std::string_view tag = text.substr(0, close);
        text.remove_prefix(close + 1);
        if (tag.starts_with('?') || tag.starts_with('!')) continue;
        // Drops the slash of a self-closing tag, so "<tile x="1"/>" and "<tile x="1">" read alike.
        if (tag.ends_with('/')) tag.remove_suffix(1);
        const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n"), tag.size());
        element.name = std::string(tag.substr(0, nameEnd));
        element.attributes.clear();
        tag.remove_prefix(nameEnd);
        while (true) {
            tag = Trimmed(tag);
            const size_t equals = tag.find('=');
            if (equals == std::string_view::npos) break;
            const std::string key(Trimmed(tag.substr(0, equals)));
            tag = Trimmed(tag.substr(equals + 1));
            // A value without quotes ends the attributes, but the tag is still returned with those
            // read so far; a coordinate lost this way shows up later as a missing one.
            if (tag.empty() || (tag.front() != '"' && tag.front() != '\'')) break;
            const size_t end = tag.find(tag.front(), 1);
            if (end == std::string_view::npos) break;
            element.attributes[key] = std::string(tag.substr(1, end - 1));
            tag.remove_prefix(end + 1);
        }
        return true;
    }
}

// A coordinate in tiles as half-tile cells; nothing unless it is a whole or
// half number of reasonable size.
std::optional<int> HalfCells(const Element& element, std::string_view key) {
    const auto found = element.attributes.find(key);
    if (found == element.attributes.end()) return std::nullopt;
    const std::string& text = found->second;
    double value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "3px" is refused rather than read as 3.
    if (error != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    const double doubled = value * 2;
    // "3.5" doubles to 7 and passes; "3.25" doubles to 6.5 and is refused. The negated comparison
    // also turns away NaN, and the bound keeps the conversion to int in range. Negative values
    // pass here and are refused by LayoutProblem.
    if (!(std::fabs(doubled) <= 4096) || doubled != std::floor(doubled)) return std::nullopt;
    return int(doubled);
}

// Gathers one map. Once reading.error is set no more places are added, and the layout is handed
// over only if it is still empty at the end.
struct MapBuilder {
    LayoutReading reading;
    Layout layout;
    int layerZ = 0;

    void fail(const std::string& why) {
        // Only the first fault is kept, as later ones often follow from it.
        if (reading.error.empty()) reading.error = "map \"" + layout.name + "\": " + why;
    }

    void add(int x, int y, int z) {
        if (!reading.error.empty()) return;
        // Checked for each place, so a huge block stops at the limit instead of filling memory.
        if (layout.places.size() >= LAYOUT_MAX_PLACES)
            return fail("more than " + std::to_string(LAYOUT_MAX_PLACES) + " places");
        layout.places.push_back({x, y, z});
    }

    // From first to last in steps of one tile, both included.
    void addLine(int first, int last, auto place) {
        // From 0 to 6 this places at 0, 2, 4 and 6; the loop also ends as soon as a place fails.
        if (last < first) return fail("a row or column that ends before it starts");
        for (int v = first; v <= last && reading.error.empty(); v += 2) place(v);
    }

    void addElement(const Element& e) {
        int z = layerZ;
        if (e.attributes.contains("z")) {
            const std::optional<int> doubled = HalfCells(e, "z");
            // The layer was doubled like a coordinate, so an odd result means a half layer; "2"
            // comes back as 4 and is halved to 2.
            if (!doubled || *doubled % 2 != 0) return fail("a layer that is not a whole number");
            z = *doubled / 2;
        }
        auto need = [&](std::string_view key) {
            const std::optional<int> v = HalfCells(e, key);
            // A missing coordinate records the fault and yields 0, so the caller needs no check of
            // its own: add refuses places once an error is set.
            if (!v) fail("<" + e.name + "> without a usable \"" + std::string(key) + "\"");
            return v.value_or(0);
        };
        if (e.name == "tile") {
            const int x = need("x"), y = need("y");
            add(x, y, z);
        } else if (e.name == "row") {
            const int left = need("left"), right = need("right"), y = need("y");
            addLine(left, right, [&](int x) { add(x, y, z); });
        } else if (e.name == "column") {
            const int x = need("x"), top = need("top"), bottom = need("bottom");
            addLine(top, bottom, [&](int y) { add(x, y, z); });
        } else if (e.name == "block") {
            const int left = need("left"), right = need("right"), top = need("top"), bottom = need("bottom");
            // One row for each y: left and top 0, right and bottom 2 in tiles become cells 0, 2
            // and 4 each way, nine places in all. Tags with other names, such as "/layer", add
            // nothing.
            addLine(top, bottom, [&](int y) { addLine(left, right, [&](int x) { add(x, y, z); }); });
        }
    }
};

}  // namespace

std::vector<LayoutReading> ParseGnomeMaps(std::string_view text) {
    std::vector<LayoutReading> readings;
    std::optional<MapBuilder> map;
    Element element;
    bool rootSeen = false;
    while (NextElement(text, element)) {
        if (element.name == "mahjongg") rootSeen = true;
        if (element.name == "map") {
            if (readings.size() >= MAX_MAPS) break;
            map.emplace();
            const auto name = element.attributes.find("name");
            if (name != element.attributes.end()) map->layout.name = std::string(ClippedName(name->second));
        } else if (element.name == "/map" && map) {
            // A reading ends up with either a layout or an error, not both.
            if (map->reading.error.empty()) map->reading.layout = std::move(map->layout);
            readings.push_back(std::move(map->reading));
            map.reset();
        } else if (map && element.name == "layer") {
            const std::optional<int> doubled = HalfCells(element, "z");
            if (!doubled || *doubled % 2 != 0) map->fail("a layer without a whole number \"z\"");
            // Stays in force until the next layer tag; a closing "/layer" does not reset it.
            map->layerZ = doubled.value_or(0) / 2;
        } else if (map) {
            map->addElement(element);
        }
    }
    // The text ran out before "/map", so the tiles may be incomplete and the map is reported as an
    // error.
    if (map) {
        map->fail("the file ends inside the map");
        readings.push_back(std::move(map->reading));
    }
    // The result has at least one reading, so a file without maps still shows a reason.
    if (readings.empty())
        readings.push_back({std::nullopt, rootSeen ? "no <map> in the file" : "not a GNOME Mahjongg map file"});
    return readings;
}
