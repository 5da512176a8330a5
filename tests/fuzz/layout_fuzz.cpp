// Feeds arbitrary bytes to every layout reader. What they keep is bounded,
// and a layout judged playable really is: even, within the grid, no overlap.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <tuple>

#include "core/layout_gnome.h"
#include "core/layout_kmahjongg.h"
#include "core/layout_text.h"

namespace {

void Check(const LayoutReading& reading) {
    if (!reading.layout) return;
    const Layout& layout = *reading.layout;
    if (layout.places.size() > LAYOUT_MAX_PLACES) std::abort();
    // A layout with a problem need only keep the bound above. The checks below hold for playable
    // ones alone.
    if (LayoutProblem(layout)) return;
    if (layout.places.size() % 2 != 0) std::abort();
    std::set<std::tuple<int, int, int>> cells;
    for (const LayoutPlace& p : layout.places) {
        if (p.x < 0 || p.y < 0 || p.z < 0 || p.x + 2 > LAYOUT_MAX_WIDTH || p.y + 2 > LAYOUT_MAX_HEIGHT ||
            p.z >= LAYOUT_MAX_LAYERS)
            std::abort();
        // Each place covers two by two cells of its layer, which is why the range check adds 2 to
        // x and y. Places at (0, 0) and (1, 1) on one layer share the cell (1, 1), so the second
        // insert of it fails and aborts; places at (0, 0) and (2, 0) share none.
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                if (!cells.insert({p.x + dx, p.y + dy, p.z}).second) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(ParseLayoutText(text));
    Check(ParseKMahjonggLayout(text));
    for (const LayoutReading& reading : ParseGnomeMaps(text)) Check(reading);
    // Bounds the two texts taken from a desktop description to 200 bytes each.
    if (const auto description = ParseKMahjonggDesktop(text))
        if (description->name.size() > 200 || description->fileName.size() > 200) std::abort();
    return 0;
}
