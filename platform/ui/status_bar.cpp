/*
 * Changes the parts of a status bar held as plain data, checking the arguments before it writes
 * anything.
 */
#include "platform/ui/status_bar.h"

bool SetStatusParts(StatusBar& bar, std::span<const int32_t> rightEdges) {
    if (rightEdges.empty() || rightEdges.size() > 256) return false;
    bar.parts.resize(rightEdges.size());
    for (size_t i = 0; i < rightEdges.size(); ++i) bar.parts[i].rightEdge = rightEdges[i];
    return true;
}

bool SetStatusText(StatusBar& bar, int32_t part, std::string text, uint32_t style) {
    // While the bar has no parts even part 0 is refused, so SetStatusParts comes first.
    if (part < 0 || size_t(part) >= bar.parts.size()) return false;
    bar.parts[size_t(part)].text = std::move(text);
    bar.parts[size_t(part)].style = style;
    return true;
}
