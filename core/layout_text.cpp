/*
 * Parses our own layout format in one pass over the lines. The state is small: whether the first
 * line was seen, the current layer z and the next row y. While z is -1 the parser is in the
 * header, and the first "layer" line moves it on to rows for good. The first fault ends the parse
 * with its line number.
 */
#include "core/layout_text.h"

#include "core/layout_lines.h"

LayoutReading ParseLayoutText(std::string_view text) {
    LayoutReading reading;
    Layout layout;
    LineReader lines(text);
    auto fail = [&](const std::string& why) {
        reading.error = lines.Fault(why);
        return reading;
    };
    std::string_view line;
    bool magicSeen = false;
    int z = -1;
    int y = 0;
    while (lines.next(line)) {
        // Blank lines are skipped only in the header; inside a layer a blank line is an empty row
        // and moves y down.
        if (z < 0 && (line.empty() || line.front() == '#')) continue;
        if (!magicSeen) {
            if (line != LAYOUT_TEXT_MAGIC)
                return fail("not a layout file (the first line is not \"" + std::string(LAYOUT_TEXT_MAGIC) + "\")");
            magicSeen = true;
        } else if (line == "layer") {
            // The first "layer" takes z from -1 to 0; a ninth would make it 8 and is refused.
            if (++z >= LAYOUT_MAX_LAYERS) return fail("more than " + std::to_string(LAYOUT_MAX_LAYERS) + " layers");
            y = 0;
        } else if (z < 0) {
            if (!line.starts_with("name:")) return fail("expected \"name:\" or \"layer\"");
            layout.name = std::string(ClippedName(Trimmed(line.substr(5))));
        } else if (!line.empty() && line.front() == '#') {
            continue;
        } else {
            for (size_t x = 0; x < line.size(); ++x) {
                const char c = line[x];
                if (c == '.' || c == ' ') continue;
                if (c != 'X') return fail(std::string("unexpected character '") + c + "'");
                if (layout.places.size() >= LAYOUT_MAX_PLACES)
                    return fail("more than " + std::to_string(LAYOUT_MAX_PLACES) + " places");
                // Tested only for an 'X', so rows may trail off in dots past the edge. An 'X' in
                // column 63 passes here, but LayoutProblem refuses it, as its tile needs column
                // 64.
                if (x >= size_t(LAYOUT_MAX_WIDTH) || y >= LAYOUT_MAX_HEIGHT)
                    return fail("a tile beyond " + std::to_string(LAYOUT_MAX_WIDTH) + " × " +
                                std::to_string(LAYOUT_MAX_HEIGHT) + " cells");
                layout.places.push_back({int(x), y, z});
            }
            ++y;
        }
    }
    if (!magicSeen) {
        reading.error = "not a layout file (it is empty)";
        return reading;
    }
    reading.layout = std::move(layout);
    return reading;
}
