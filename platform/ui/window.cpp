/*
 * Answers questions about a window's parts, converts points between screen and client, and gathers
 * its invalid area. The accessors look into the variant and give null for a window of another
 * kind. The conversions start from the client rectangle on the screen and scale between screen
 * units and the window's device pixels, clamping the result to 32 bits. Repaint requests grow one
 * rectangle, clipped to the surface, and share one erase flag.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <type_traits>

#include "platform/ui/styles.h"

std::optional<Brush> StockBrush(int32_t id) {
    switch (id) {
        case WHITE_BRUSH: return Brush{0xFFFFFF, false};
        case LTGRAY_BRUSH: return Brush{0xC0C0C0, false};
        case GRAY_BRUSH: return Brush{0x808080, false};
        case DKGRAY_BRUSH: return Brush{0x404040, false};
        case BLACK_BRUSH: return Brush{0x000000, false};
        case NULL_BRUSH: return Brush{0, true};
        default: return std::nullopt;
    }
}

// kind() casts the variant's index straight to WindowKind, so reordering only one of the two lists
// would make it report the wrong kind.
static_assert(
    std::variant_size_v<WindowParts> == 4 &&
        std::is_same_v<std::variant_alternative_t<size_t(WindowKind::TopLevel), WindowParts>, TopLevelParts> &&
        std::is_same_v<std::variant_alternative_t<size_t(WindowKind::Dialog), WindowParts>, DialogParts> &&
        std::is_same_v<std::variant_alternative_t<size_t(WindowKind::Toolbar), WindowParts>, Toolbar> &&
        std::is_same_v<std::variant_alternative_t<size_t(WindowKind::StatusBar), WindowParts>, StatusBar>,
    "WindowKind names the alternatives of WindowParts in order");

// The pointer leads into the variant itself and dangles once parts is given another alternative.
DialogState* Window::dialog() {
    auto* parts = std::get_if<DialogParts>(&this->parts);
    return parts ? &parts->state : nullptr;
}

const DialogState* Window::dialog() const {
    const auto* parts = std::get_if<DialogParts>(&this->parts);
    return parts ? &parts->state : nullptr;
}

const WindowClass* Window::windowClass() const {
    const TopLevelParts* top = topLevel();
    return top ? top->windowClass : nullptr;
}

Menu* Window::menu() {
    TopLevelParts* top = topLevel();
    return top && top->menu ? &*top->menu : nullptr;
}

const Menu* Window::menu() const {
    const TopLevelParts* top = topLevel();
    return top && top->menu ? &*top->menu : nullptr;
}

// The size comes from screenClient, so the right and bottom insets play no part here.
Rect Window::ScreenClientRect() const {
    const int32_t left = windowRect.left + frame.left;
    const int32_t top = windowRect.top + frame.top;
    return {left, top, left + screenClient.cx, top + screenClient.cy};
}

namespace {

// Integer division truncates toward zero; one is taken off when there is a remainder and the signs
// differ, so -1 / 2 gives -1 and not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

int32_t ToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Half a device pixel up, then down to the device pixel: rounding half up.
int32_t ToDevice(int64_t screen, int32_t dpi) {
    // Both sides are doubled so that the half stays a whole number. At 1.5 times kScreenDpi, 1
    // becomes 2 and -1 becomes -1.
    return ToInt32(FloorDiv(2 * screen * dpi + kScreenDpi, 2 * kScreenDpi));
}

}  // namespace

int32_t ScaleForDpi(int32_t value, int32_t dpi) {
    const int64_t product = int64_t(value) * dpi;
    const int64_t half = kScreenDpi / 2;
    // Rounds halves away from zero, unlike ToDevice, so a length and its negative scale alike: at
    // 1.5 times kScreenDpi, 1 becomes 2 and -1 becomes -2.
    return ToInt32(product >= 0 ? (product + half) / kScreenDpi : (product - half) / kScreenDpi);
}

Point ScreenToClient(const Window& window, Point screen) {
    const Rect client = window.ScreenClientRect();
    return {ToDevice(int64_t(screen.x) - client.left, window.dpi),
            ToDevice(int64_t(screen.y) - client.top, window.dpi)};
}

Point ClientToScreen(const Window& window, Point client) {
    const Rect origin = window.ScreenClientRect();
    // Keeps the divisor above zero for a window whose dpi is not set.
    const int32_t dpi = std::max(window.dpi, 1);
    return {ToInt32(origin.left + FloorDiv(int64_t(client.x) * kScreenDpi, dpi)),
            ToInt32(origin.top + FloorDiv(int64_t(client.y) * kScreenDpi, dpi))};
}

void AddInvalidRect(Window& window, const Rect& rect, bool erase) {
    const Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, window.surface.width),
                       std::min(rect.bottom, window.surface.height)};
    // A rectangle wholly outside the surface changes nothing, not even the erase flag.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
    if (window.invalid) {
        Rect& r = *window.invalid;
        // The bounding box may take in pixels between two distant rectangles that nobody asked to
        // repaint.
        r = {std::min(r.left, clipped.left), std::min(r.top, clipped.top), std::max(r.right, clipped.right),
             std::max(r.bottom, clipped.bottom)};
    } else {
        window.invalid = clipped;
    }
    // Once wanted, erasing stays wanted: a later request without it must not cancel an earlier
    // one.
    window.eraseWanted = window.eraseWanted || erase;
}

void InvalidateWholeWindow(Window& window, bool erase) {
    AddInvalidRect(window, {0, 0, window.surface.width, window.surface.height}, erase);
}
