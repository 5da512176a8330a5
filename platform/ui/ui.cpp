/*
 * Runs a small windowing system on top of a Backend: it keeps the window list, geometry, drawing
 * surfaces and capture, and turns user input into messages for the program. Calls from the program
 * change a Window and report the change through Notify, while the OnUser handlers carry events the
 * other way. Window pointers from outside are checked with IsWindow, so a null or destroyed one is
 * turned away. A destroyed window stays in the list until Reap runs outside a dispatch.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/create.h"

namespace {

int32_t Width(const Rect& r) { return r.right - r.left; }
int32_t Height(const Rect& r) { return r.bottom - r.top; }

Rect Offset(const Rect& r, int32_t x, int32_t y) { return {r.left + x, r.top + y, r.right + x, r.bottom + y}; }

// Client sizes outside what a picture may hold are cut to it.
int32_t SurfaceSide(int64_t side) { return int32_t(std::clamp<int64_t>(side, 0, kMaxPictureSide)); }

WPARAM SizeType(int32_t showCmd) {
    if (showCmd == SW_SHOWMINIMIZED) return SIZE_MINIMIZED;
    if (showCmd == SW_SHOWMAXIMIZED) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// Each coordinate is narrowed to 16 bits and keeps its sign: -8 becomes 0xFFF8, which the receiver
// must read back as a signed 16-bit value.
LPARAM PointParam(int32_t x, int32_t y) { return MAKELPARAM(uint16_t(int16_t(x)), uint16_t(int16_t(y))); }

}  // namespace

Ui::Ui(Backend& backend, const Module& program) : backend_(backend), program_(program) { backend_.Attach(*this); }

Ui::~Ui() = default;

// ------------------------------------------------------------- windows

bool Ui::RegisterClass(WindowClass windowClass) {
    if (windowClass.name.empty() || FindClass(windowClass.name)) return false;
    // Classes live on the heap because windows keep a plain pointer to their class, and the
    // address must not change as the list grows.
    classes_.push_back(std::make_unique<WindowClass>(std::move(windowClass)));
    return true;
}

const WindowClass* Ui::FindClass(std::string_view name) const {
    for (const auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

// The drawing context points at the window's own surface member. That stays valid because the
// window sits on the heap and ResizeSurface assigns to the member instead of replacing it.
Window* Ui::NewWindow(WindowParts parts) {
    windows_.push_back(std::make_unique<Window>());
    Window* window = windows_.back().get();
    window->parts = std::move(parts);
    window->ownDc.picture = &window->surface;
    return window;
}

void Ui::Notify(Window& window, WindowChange change) { backend_.WindowChanged(window, change); }

// The program sees WM_CREATE, then WM_SIZE and WM_MOVE, and only then is the window shown, so it
// can lay itself out first. If WM_CREATE returns -1 the window is torn down through DestroyWindow,
// which still sends WM_DESTROY, and the caller gets null.
Window* Ui::CreateWindow(const std::string& className, std::string title, uint32_t style, int32_t x, int32_t y,
                         int32_t width, int32_t height, Window* parent, std::optional<Menu> menu) {
    const WindowClass* windowClass = FindClass(className);
    if (!windowClass || (parent && !IsWindow(parent)) || width < 0 || height < 0) return nullptr;
    Window* window = NewWindow(TopLevelParts{windowClass, std::move(menu)});
    window->title = std::move(title);
    // Visibility is kept in showCmd, so WS_VISIBLE is left out of the stored style.
    window->style = style & ~WS_VISIBLE;
    window->parent = parent;
    window->frame = backend_.FrameFor(window->style, window->menu() != nullptr);
    window->dpi = std::max(backend_.Screen().dpi, 1);
    // The sum is made in 64 bits and cut: x 2147483000 with width 1000 gives right 2147483647
    // instead of overflowing.
    window->windowRect = {x, y, int32_t(std::min<int64_t>(int64_t(x) + width, INT32_MAX)),
                          int32_t(std::min<int64_t>(int64_t(y) + height, INT32_MAX))};
    window->normalRect = window->windowRect;
    window->showCmd = SW_HIDE;
    ResizeSurface(*window);
    Notify(*window, WindowChange::Created);
    if (CallProcedure(window, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    const Rect client = window->ScreenClientRect();
    CallProcedure(window, WM_SIZE, SIZE_RESTORED,
                  MAKELPARAM(uint16_t(window->ClientWidth()), uint16_t(window->ClientHeight())));
    CallProcedure(window, WM_MOVE, 0, PointParam(client.left, client.top));
    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
    return window;
}

// Compares addresses without reading through the argument, so a pointer to a window already freed
// can be passed. A window marked destroyed but not yet reaped counts as dead.
Window* Ui::Live(const Window* window) const {
    if (!window) return nullptr;
    for (const auto& w : windows_)
        if (w.get() == window) return w->destroyed ? nullptr : w.get();
    return nullptr;
}

bool Ui::IsWindow(const Window* window) const { return Live(window) != nullptr; }

// Dialogs owned by the window go before its own WM_DESTROY, its other children after it. The
// window still passes IsWindow while its procedure handles WM_DESTROY, since the destroyed mark is
// set only afterwards. The memory is not released here; Reap does that.
bool Ui::DestroyWindow(Window* window) {
    if (!IsWindow(window)) return false;
    for (Window* owned : Windows())
        if (owned->parent == window && owned->kind() == WindowKind::Dialog) DestroyWindow(owned);
    CallProcedure(window, WM_DESTROY, 0, 0);
    // The list is fetched again because the procedure may have created or destroyed children
    // during WM_DESTROY.
    for (Window* child : Windows())
        if (child->parent == window) DestroyWindow(child);
    window->destroyed = true;
    Notify(*window, WindowChange::Destroyed);
    queue_.Forget(window);
    // OnUserMouse uses capture_ without checking it, so it must not go on naming a dead window.
    if (capture_ == window) capture_ = nullptr;
    return true;
}

// Frees destroyed windows only at dispatch depth zero, because a procedure still on the stack may
// hold a pointer to one.
void Ui::Reap() {
    if (dispatchDepth_ == 0) std::erase_if(windows_, [](const auto& w) { return w->destroyed; });
}

// Returns a copy, oldest window first, so a caller's loop can create or destroy windows without
// disturbing the walk. Windows created meanwhile are not in it.
std::vector<Window*> Ui::Windows() const {
    std::vector<Window*> live;
    for (const auto& w : windows_)
        if (!w->destroyed) live.push_back(w.get());
    return live;
}

Window* Ui::FindWindow(std::string_view className, std::string_view title) const {
    for (Window* w : Windows())
        if (w->windowClass() && w->windowClass()->name == className && w->title == title) return w;
    return nullptr;
}

// Takes the frame off the outer rectangle and brings the surface to the resulting size at the
// window's dpi. An outer width of 816 with side borders of 8 gives a screenClient width of 800,
// which ScaleForDpi turns into the surface width. windowRect, frame, dpi and showCmd must be up to
// date before the call.
void Ui::ResizeSurface(Window& window) {
    int32_t width = 0, height = 0;
    if (window.kind() != WindowKind::Toolbar && window.kind() != WindowKind::StatusBar &&
        window.showCmd != SW_SHOWMINIMIZED) {
        width = SurfaceSide(int64_t(Width(window.windowRect)) - window.frame.left - window.frame.right);
        height = SurfaceSide(int64_t(Height(window.windowRect)) - window.frame.top - window.frame.bottom);
    }
    window.screenClient = {width, height};
    width = SurfaceSide(ScaleForDpi(width, window.dpi));
    height = SurfaceSide(ScaleForDpi(height, window.dpi));
    // Both sides can be within their limit while the product is not. The width is kept and the
    // height gives way.
    if (int64_t(width) * height > kMaxPicturePixels) height = int32_t(kMaxPicturePixels / std::max(width, 1));
    if (width == window.surface.width && height == window.surface.height) return;
    // What was drawn stays where it is; the rest is black until painted.
    Picture resized = Picture::MakeColor(width, height);
    for (int32_t y = 0; y < std::min(height, window.surface.height); ++y)
        for (int32_t x = 0; x < std::min(width, window.surface.width); ++x) resized.at(x, y) = window.surface.at(x, y);
    window.surface = std::move(resized);
    if (window.invalid) AddInvalidRect(window, *window.invalid, window.eraseWanted);
    if (window.invalid && (window.invalid->right > width || window.invalid->bottom > height)) window.invalid.reset();
}

// Compares the client area before and after to see whether it moved, changed size or both, and
// tells the program only of what changed. Pulling the left edge does both, so WM_MOVE goes out
// first and WM_SIZE second. The bars and the backend are brought up to date before either message.
// showCmd must already hold the new state, because it decides the surface size, the normal
// rectangle and the kind of WM_SIZE.
void Ui::ApplyWindowRect(Window& window, const Rect& windowRect, bool repaint) {
    const Rect oldClient = window.ScreenClientRect();
    window.windowRect = windowRect;
    // The rectangle of a maximised or minimised window is not remembered, so restoring goes back
    // to the last normal place.
    if (window.showCmd == SW_SHOWNORMAL || window.showCmd == SW_HIDE) window.normalRect = windowRect;
    ResizeSurface(window);
    const Rect client = window.ScreenClientRect();
    const bool moved = client.left != oldClient.left || client.top != oldClient.top;
    const bool sized = Width(client) != Width(oldClient) || Height(client) != Height(oldClient);
    if (!moved && !sized) return;
    LayOutBars(window);
    Notify(window, WindowChange::Geometry);
    const uint32_t classStyle = window.windowClass() ? window.windowClass()->style : 0;
    // A resize alone does not mark the whole window for painting: that takes the repaint argument
    // or a class that asks for it. Either class flag works for both directions.
    if (sized && (repaint || (classStyle & (CS_HREDRAW | CS_VREDRAW)))) InvalidateWholeWindow(window, true);
    if (moved) SendMessage(&window, WM_MOVE, 0, PointParam(client.left, client.top));
    if (sized)
        SendMessage(&window, WM_SIZE, SizeType(window.showCmd),
                    MAKELPARAM(uint16_t(window.ClientWidth()), uint16_t(window.ClientHeight())));
}

// Bars lie over the parent's client area in screen coordinates and do not make it smaller. With a
// client bottom of 600 and a bar height of 20, the status bar spans 580 to 600.
void Ui::LayOutBar(Window& bar) {
    if (!bar.parent) return;
    const Rect client = bar.parent->ScreenClientRect();
    const int32_t h = backend_.BarHeight(bar.kind());
    bar.windowRect = bar.kind() == WindowKind::Toolbar
                         ? Rect{client.left, client.top, client.right, client.top + h}
                         : Rect{client.left, client.bottom - h, client.right, client.bottom};
    bar.normalRect = bar.windowRect;
    Notify(bar, WindowChange::Geometry);
}

void Ui::LayOutBars(Window& parent) {
    for (Window* w : Windows())
        if (w->parent == &parent && (w->kind() == WindowKind::Toolbar || w->kind() == WindowKind::StatusBar))
            LayOutBar(*w);
}

// The result tells whether the window was visible before, not whether the call worked. Bars and
// dialogs know only shown and hidden; a top-level window also has the minimised and maximised
// states and gets a rectangle to match.
bool Ui::ShowWindow(Window* window, int32_t showCmd) {
    if (!IsWindow(window)) return false;
    const bool wasVisible = window->IsVisible();
    if (window->kind() != WindowKind::TopLevel) {
        window->showCmd = showCmd == SW_HIDE ? SW_HIDE : SW_SHOWNORMAL;
        if (wasVisible != window->IsVisible()) Notify(*window, WindowChange::Shown);
        return wasVisible;
    }
    int32_t state = SW_SHOWNORMAL;
    switch (showCmd) {
        case SW_HIDE: state = SW_HIDE; break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: state = SW_SHOWMINIMIZED; break;
        case SW_SHOWMAXIMIZED: state = SW_SHOWMAXIMIZED; break;
        // A minimised or maximised window keeps its state; a hidden one becomes normal.
        case SW_SHOW:
        case SW_SHOWNA: state = window->showCmd == SW_HIDE ? SW_SHOWNORMAL : window->showCmd; break;
        default: state = SW_SHOWNORMAL; break;  // SW_SHOWNORMAL, SW_RESTORE, SW_SHOWNOACTIVATE, SW_SHOWDEFAULT, unknown
    }
    if (state == SW_HIDE) {
        window->showCmd = SW_HIDE;
        if (wasVisible) Notify(*window, WindowChange::Shown);
        return wasVisible;
    }
    const int32_t before = window->showCmd;
    window->showCmd = state;
    // A minimised window gets its normal rectangle too; its client size becomes 0 by 0 through
    // showCmd alone.
    Rect target = window->normalRect;
    if (state == SW_SHOWMAXIMIZED) {
        // The side borders hang off the screen; caption and menu stay on it.
        const ScreenInfo screen = backend_.Screen();
        // On a 1920 by 1080 screen with borders of 8 the target is {-8, -8, 1928, 1088}.
        const FrameInsets& f = window->frame;
        target = {-f.left, -f.bottom, screen.width + f.right, screen.height + f.bottom};
    }
    if (before != state) Notify(*window, WindowChange::Shown);
    ApplyWindowRect(*window, target, false);
    return wasVisible;
}

// Fills in defaults from the screen and the frame, then lets the program change them in place. The
// message carries the address of a local, so it has to be sent, not posted.
MINMAXINFO Ui::GetTrackingLimits(Window* window) {
    MINMAXINFO info;
    if (!IsWindow(window)) return info;
    const ScreenInfo screen = backend_.Screen();
    const FrameInsets& f = window->frame;
    info.ptMaxSize = {screen.width + f.left + f.right, screen.height + 2 * f.bottom};
    info.ptMaxPosition = {-f.left, -f.bottom};
    info.ptMinTrackSize = {f.left + f.right + 112, f.top + f.bottom};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// Keeps the top left corner and moves only right and bottom. The program may answer with a maximum
// below the minimum, but std::clamp needs ordered bounds, so the minimum wins: with minimum 300
// and maximum 200 the width becomes 300.
Rect Ui::ClampToTracking(Window& window, Rect rect) {
    const MINMAXINFO limits = GetTrackingLimits(&window);
    const int32_t width =
        std::clamp(Width(rect), limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    const int32_t height =
        std::clamp(Height(rect), limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    return {rect.left, rect.top, rect.left + width, rect.top + height};
}

// Bars and dialogs take the rectangle as given, with no limits and no message to the program. A
// top-level window is held to its tracking limits first; if it is minimised or maximised, the
// result is only remembered for when it is restored.
bool Ui::MoveWindow(Window* window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
    if (!IsWindow(window) || width < 0 || height < 0) return false;
    Rect rect{x, y, int32_t(std::min<int64_t>(int64_t(x) + width, INT32_MAX)),
              int32_t(std::min<int64_t>(int64_t(y) + height, INT32_MAX))};
    if (window->kind() != WindowKind::TopLevel) {
        window->windowRect = rect;
        Notify(*window, WindowChange::Geometry);
        return true;
    }
    rect = ClampToTracking(*window, rect);
    if (window->showCmd == SW_SHOWNORMAL || window->showCmd == SW_HIDE)
        ApplyWindowRect(*window, rect, repaint);
    else
        window->normalRect = rect;
    return true;
}

// A new style can bring a new frame while the outer rectangle stays, so the client area changes:
// losing 30 units of frame at the top makes it 30 higher. Only a changed client size leads to new
// bar positions, a repaint and WM_SIZE. The result is the old style with WS_VISIBLE put back if
// the window is visible.
uint32_t Ui::SetWindowStyle(Window* window, uint32_t style) {
    if (!IsWindow(window)) return 0;
    const uint32_t previous = window->style;
    window->style = style & ~WS_VISIBLE;
    Notify(*window, WindowChange::Style);
    if (window->kind() == WindowKind::TopLevel) {
        window->frame = backend_.FrameFor(window->style, window->menu() != nullptr);
        const Size before{window->ClientWidth(), window->ClientHeight()};
        ResizeSurface(*window);
        if (before.cx != window->ClientWidth() || before.cy != window->ClientHeight()) {
            LayOutBars(*window);
            Notify(*window, WindowChange::Geometry);
            InvalidateWholeWindow(*window, true);
            SendMessage(window, WM_SIZE, SizeType(window->showCmd),
                        MAKELPARAM(uint16_t(window->ClientWidth()), uint16_t(window->ClientHeight())));
        }
    }
    return previous | (window->IsVisible() ? WS_VISIBLE : 0);
}

bool Ui::SetWindowText(Window* window, std::string text) {
    if (!IsWindow(window)) return false;
    window->title = std::move(text);
    Notify(*window, WindowChange::Title);
    return true;
}

std::string Ui::GetWindowText(const Window* window) const { return IsWindow(window) ? window->title : std::string(); }

// A hidden window is reported as normal, so handing the placement back to SetWindowPlacement shows
// it. rcNormalPosition is the restored rectangle even while the window is maximised.
std::optional<WindowPlacement> Ui::GetWindowPlacement(const Window* window) const {
    if (!IsWindow(window)) return std::nullopt;
    WindowPlacement placement;
    placement.showCmd = window->showCmd == SW_HIDE ? SW_SHOWNORMAL : window->showCmd;
    placement.rcNormalPosition = window->normalRect;
    return placement;
}

bool Ui::SetWindowPlacement(Window* window, const WindowPlacement& placement) {
    if (!IsWindow(window) || window->kind() != WindowKind::TopLevel) return false;
    const Rect& r = placement.rcNormalPosition;
    if (r.right < r.left || r.bottom < r.top) return false;
    window->normalRect = ClampToTracking(*window, r);
    // Needed when the placement asks for SW_HIDE, because ShowWindow then returns before it
    // applies a rectangle.
    if (window->showCmd == SW_SHOWNORMAL) ApplyWindowRect(*window, window->normalRect, false);
    ShowWindow(window, placement.showCmd);
    return true;
}

Rect Ui::GetWindowRect(const Window* window) const { return IsWindow(window) ? window->windowRect : Rect{}; }

Rect Ui::GetClientRect(const Window* window) const {
    return IsWindow(window) ? Rect{0, 0, window->ClientWidth(), window->ClientHeight()} : Rect{};
}

int32_t Ui::GetDpiForWindow(const Window* window) const { return IsWindow(window) ? window->dpi : kScreenDpi; }

Point Ui::ScreenToClient(const Window* window, Point screen) const {
    return IsWindow(window) ? ::ScreenToClient(*window, screen) : screen;
}

Point Ui::ClientToScreen(const Window* window, Point client) const {
    return IsWindow(window) ? ::ClientToScreen(*window, client) : client;
}

int32_t Ui::GetSystemMetrics(int32_t index) {
    const ScreenInfo screen = backend_.Screen();
    switch (index) {
        case SM_CXSCREEN: return screen.width;
        case SM_CYSCREEN: return screen.height;
        case SM_CYCAPTION: return screen.captionHeight;
        case SM_CYMENU: return screen.menuHeight;
        case SM_CMOUSEBUTTONS: return screen.mouseButtons;
        default: return 0;
    }
}

Rect Ui::GetWorkArea() {
    const ScreenInfo screen = backend_.Screen();
    const Rect& area = screen.workArea;
    if (area.right > area.left && area.bottom > area.top) return area;
    return {0, 0, screen.width, screen.height};
}

// The result of GetWorkArea comes first, so the list is never empty; the other areas follow if
// they have a size.
std::vector<Rect> Ui::GetWorkAreas() {
    std::vector<Rect> areas{GetWorkArea()};
    for (const Rect& area : backend_.OtherWorkAreas())
        if (!IsEmpty(area)) areas.push_back(area);
    return areas;
}

void Ui::InvalidateAllWindows() {
    for (Window* w : Windows())
        if (w->kind() == WindowKind::TopLevel) InvalidateWholeWindow(*w, true);
}

// ------------------------------------------------------------ painting

bool Ui::InvalidateRect(Window* window, const Rect* rect, bool erase) {
    if (!IsWindow(window)) return false;
    if (rect)
        AddInvalidRect(*window, *rect, erase);
    else
        InvalidateWholeWindow(*window, erase);
    return true;
}

// With {0, 0, 100, 100} invalid, validating {0, 0, 100, 50} changes nothing, while a null rect
// clears it all. A pending erase goes with the rectangle.
bool Ui::ValidateRect(Window* window, const Rect* rect) {
    if (!IsWindow(window)) return false;
    // One bounding rectangle cannot lose a part; validating any of it
    // validates the rectangle only when it covers all of it.
    if (!rect || (window->invalid && rect->left <= window->invalid->left && rect->top <= window->invalid->top &&
                  rect->right >= window->invalid->right && rect->bottom >= window->invalid->bottom)) {
        window->invalid.reset();
        window->eraseWanted = false;
    }
    return true;
}

bool Ui::UpdateWindow(Window* window) {
    if (!IsWindow(window)) return false;
    // The rectangle stays until BeginPaint or ValidateRect clears it, so a procedure that calls
    // neither is asked again at the next UpdateWindow.
    if (window->invalid) SendMessage(window, WM_PAINT, 0, 0);
    return true;
}

// Hands out the invalid rectangle and takes it off the window, so the procedure is expected to
// paint all of rcPaint. fErase is true when the procedure answered WM_ERASEBKGND with 0, which
// leaves the background to the painter. With nothing invalid, rcPaint is empty but the context is
// still returned.
DrawingContext* Ui::BeginPaint(Window* window, PaintStruct& paint) {
    paint = PaintStruct{};
    if (!IsWindow(window)) return nullptr;
    paint.hdc = &window->ownDc;
    paint.rcPaint = window->invalid.value_or(Rect{});
    if (window->eraseWanted && window->invalid)
        paint.fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&window->ownDc), 0) == 0;
    window->invalid.reset();
    window->eraseWanted = false;
    return paint.hdc;
}

bool Ui::EndPaint(Window* window, const PaintStruct&) {
    if (!IsWindow(window)) return false;
    ReportDrawing(*window);
    return true;
}

// Hands out the one context the window owns, so nothing is allocated and callers share it. Drawing
// is reported to the backend by ReleaseDC, so each GetDC needs its release.
DrawingContext* Ui::GetDC(Window* window) { return IsWindow(window) ? &window->ownDc : nullptr; }

bool Ui::ReleaseDC(Window* window, DrawingContext* dc) {
    if (!IsWindow(window) || dc != &window->ownDc) return false;
    ReportDrawing(*window);
    return true;
}

void Ui::ReportDrawing(Window& window) {
    if (!window.ownDc.touched) return;  // nothing drawn, nothing to show again
    Notify(window, WindowChange::Surface);
    // Cleared after Notify, so the backend can still read what was touched during the call.
    window.ownDc.touched.reset();
}

// ------------------------------------------------------------- capture

Window* Ui::SetCapture(Window* window) {
    if (!IsWindow(window)) return capture_;
    // capture_ already names the new window when the old and new ones are reported, so the backend
    // can tell who lost it and who has it.
    Window* previous = std::exchange(capture_, window);
    if (previous && previous != window) Notify(*previous, WindowChange::Capture);
    Notify(*window, WindowChange::Capture);
    return previous;
}

bool Ui::ReleaseCapture() {
    if (Window* previous = std::exchange(capture_, nullptr)) Notify(*previous, WindowChange::Capture);
    return true;
}

// --------------------------------------------------------------- menus

Menu* Ui::GetMenu(Window* window) { return IsWindow(window) ? window->menu() : nullptr; }

// A missing menu and a missing item both end as kNoMenuItem. GetMenu returns null for a dead
// window, so window is dereferenced below only when it is live.
uint32_t Ui::EnableMenuItem(Window* window, uint16_t id, uint32_t flags) {
    Menu* menu = GetMenu(window);
    const uint32_t previous = menu ? ::EnableMenuItem(*menu, id, flags) : kNoMenuItem;
    if (previous != kNoMenuItem) Notify(*window, WindowChange::Menu);
    return previous;
}

uint32_t Ui::CheckMenuItem(Window* window, uint16_t id, uint32_t flags) {
    Menu* menu = GetMenu(window);
    const uint32_t previous = menu ? ::CheckMenuItem(*menu, id, flags) : kNoMenuItem;
    if (previous != kNoMenuItem) Notify(*window, WindowChange::Menu);
    return previous;
}

// ---------------------------------------------------------------- bars

Window* Ui::CreateToolbar(Window* parent, uint16_t controlId, uint32_t style, Picture strip, int32_t imageCount,
                          std::span<const ToolbarButton> buttons, int32_t imageWidth, int32_t imageHeight) {
    if (!IsWindow(parent) || parent->kind() != WindowKind::TopLevel || imageCount < 0 || imageWidth <= 0 ||
        imageHeight <= 0 || !strip.IsWellFormed())
        return nullptr;
    Toolbar toolbar{{buttons.begin(), buttons.end()}, std::move(strip), imageWidth, imageHeight, imageCount, controlId,
                    bool(style & TBSTYLE_TOOLTIPS)};
    Window* bar = NewWindow(std::move(toolbar));
    bar->parent = parent;
    bar->style = style & ~WS_VISIBLE;
    bar->showCmd = style & WS_VISIBLE ? SW_SHOWNORMAL : SW_HIDE;
    // Created goes out before LayOutBar, so the backend has heard of the bar when its Geometry
    // change arrives.
    Notify(*bar, WindowChange::Created);
    LayOutBar(*bar);
    return bar;
}

// A window that is no toolbar gives false just as an unknown command does. The backend is notified
// even if the button already had the wanted state.
bool Ui::ToolbarEnableButton(Window* toolbar, uint16_t command, bool enable) {
    if (!IsWindow(toolbar) || !toolbar->toolbar() || !EnableToolbarButton(*toolbar->toolbar(), command, enable))
        return false;
    Notify(*toolbar, WindowChange::Toolbar);
    return true;
}

bool Ui::ToolbarCheckButton(Window* toolbar, uint16_t command, bool check) {
    if (!IsWindow(toolbar) || !toolbar->toolbar() || !CheckToolbarButton(*toolbar->toolbar(), command, check))
        return false;
    Notify(*toolbar, WindowChange::Toolbar);
    return true;
}

Window* Ui::CreateStatusBar(Window* parent, uint16_t controlId, uint32_t style, std::string text) {
    if (!IsWindow(parent) || parent->kind() != WindowKind::TopLevel) return nullptr;
    Window* bar = NewWindow(StatusBar{{StatusPart{-1, std::move(text), 0}}, controlId});
    bar->parent = parent;
    bar->style = style & ~WS_VISIBLE;
    bar->showCmd = style & WS_VISIBLE ? SW_SHOWNORMAL : SW_HIDE;
    Notify(*bar, WindowChange::Created);
    LayOutBar(*bar);
    return bar;
}

bool Ui::StatusSetParts(Window* statusBar, std::span<const int32_t> rightEdges) {
    if (!IsWindow(statusBar) || !statusBar->statusBar() || !SetStatusParts(*statusBar->statusBar(), rightEdges))
        return false;
    Notify(*statusBar, WindowChange::StatusBar);
    return true;
}

bool Ui::StatusSetText(Window* statusBar, int32_t part, std::string text, uint32_t style) {
    if (!IsWindow(statusBar) || !statusBar->statusBar()) return false;
    StatusBar& bar = *statusBar->statusBar();
    // Compared before text is moved away. A part outside the range does not count as unchanged but
    // goes on to SetStatusText, whose answer decides.
    const bool unchanged = part >= 0 && size_t(part) < bar.parts.size() && bar.parts[size_t(part)].text == text &&
                           bar.parts[size_t(part)].style == style;
    if (unchanged) return true;  // the same text shows nothing new
    if (!SetStatusText(bar, part, std::move(text), style)) return false;
    Notify(*statusBar, WindowChange::StatusBar);
    return true;
}

Size Ui::MeasureText(FontRole font, std::string_view text) { return backend_.MeasureText(font, text); }

// ----------------------------------------------- boxes and common dialogs

template <class T>
bool Ui::WaitForAnswer(const std::shared_ptr<ModalAnswer<T>>& answer) {
    // The modal loop runs with done as its condition. The flag is read again afterwards, so a loop
    // that ends early gives false. The answer is shared, so the backend can still write to it
    // after the caller has moved on.
    RunModalLoop([&] { return answer->done; });
    return answer->done;
}

// A dead owner is replaced by none, so the box still opens. 0 means that the loop ended without a
// choice.
int32_t Ui::MessageBox(Window* owner, std::string text, std::string caption, uint32_t flags) {
    auto answer = std::make_shared<ModalAnswer<int32_t>>();
    backend_.OpenMessageBox(
        MessageBoxRequest{IsWindow(owner) ? owner : nullptr, std::move(text), std::move(caption), flags}, answer);
    return WaitForAnswer(answer) ? answer->value : 0;
}

// No answer at all and an answer without a name both give nullopt. The false argument asks for
// opening; GetSaveFileName passes true and is otherwise the same.
std::optional<std::string> Ui::GetOpenFileName(Window* owner, const FileDialogRequest& request) {
    auto answer = std::make_shared<ModalAnswer<std::optional<std::string>>>();
    backend_.OpenFileDialog(IsWindow(owner) ? owner : nullptr, request, false, answer);
    if (!WaitForAnswer(answer) || !answer->value) return std::nullopt;
    return WithDefaultExtension(*answer->value, request.defaultExtension);
}

std::optional<std::string> Ui::GetSaveFileName(Window* owner, const FileDialogRequest& request) {
    auto answer = std::make_shared<ModalAnswer<std::optional<std::string>>>();
    backend_.OpenFileDialog(IsWindow(owner) ? owner : nullptr, request, true, answer);
    if (!WaitForAnswer(answer) || !answer->value) return std::nullopt;
    return WithDefaultExtension(*answer->value, request.defaultExtension);
}

std::optional<ColorDialogResult> Ui::ChooseColor(Window* owner, const ColorDialogRequest& request) {
    auto answer = std::make_shared<ModalAnswer<std::optional<ColorDialogResult>>>();
    backend_.OpenColorDialog(IsWindow(owner) ? owner : nullptr, request, answer);
    return WaitForAnswer(answer) ? answer->value : std::nullopt;
}

// ------------------------------------------ cursor, sound, date, instance

int32_t Ui::SetCursor(int32_t cursorId) {
    const int32_t previous = std::exchange(cursor_, cursorId);
    backend_.ShowCursorShape(cursorId);
    return previous;
}

bool Ui::PlaySound(std::span<const uint8_t> wave) {
    backend_.StopSound();
    const auto sound = ParseWave(wave);
    if (!sound) return false;
    backend_.PlayWave(*sound);
    return true;
}

// An unknown name stops the current sound, just as bytes that ParseWave rejects do in PlaySound.
bool Ui::PlaySoundResource(std::string_view name) {
    const auto bytes = program_.FindResource(ResourceKey("WAVE"), ResourceKey(std::string(name)));
    if (!bytes) {
        backend_.StopSound();
        return false;
    }
    return PlaySound(*bytes);
}

void Ui::StopSound() { backend_.StopSound(); }
LocalDate Ui::Today() { return backend_.Today(); }
std::string Ui::FormatShortDate(const LocalDate& date) { return backend_.FormatShortDate(date); }
bool Ui::ActivateRunningCopy(std::string_view className, std::string_view title, std::string_view fileToOpen) {
    return backend_.ActivateRunningCopy(className, title, fileToOpen);
}

// ------------------------------------------------------- accessibility

void Ui::SetAccessibleParts(Window* window, AccessibleParts parts) {
    // Equal parts are dropped, so a caller may hand over the same description repeatedly without
    // stirring the backend.
    if (!IsWindow(window) || window->kind() != WindowKind::TopLevel || window->accessible == parts) return;
    window->accessible = std::move(parts);
    Notify(*window, WindowChange::Accessible);
}

// --------------------------------------------------------------- input

void Ui::OnUserKey(Window* window, uint32_t message, uint16_t virtualKey, uint32_t character, KeyModifiers modifiers) {
    if (!IsWindow(window)) return;
    // A dialog gets no raw keys: Escape and Return become button commands, and other keys are
    // swallowed.
    if (const DialogState* dialog = window->dialog()) {
        if (message != WM_KEYDOWN) return;
        if (virtualKey == VK_ESCAPE) {
            PostMessage(window, WM_COMMAND, MAKEWPARAM(uint16_t(IDCANCEL), BN_CLICKED), 0);
        } else if (virtualKey == VK_RETURN) {
            // Return falls back to IDOK; if several controls are default buttons, the last one
            // counts.
            int32_t id = IDOK;
            for (const Control& c : dialog->controls)
                if (c.IsDefaultButton()) id = c.id;
            PostMessage(window, WM_COMMAND, MAKEWPARAM(uint16_t(id), BN_CLICKED), 0);
        }
        return;
    }
    // Queued directly so that the character and the modifiers travel with the key.
    queue_.Post(Msg{window, message, virtualKey, 0, character, modifiers});
}

void Ui::OnUserMouse(Window* window, uint32_t message, Point client, WPARAM keys) {
    if (!IsWindow(window)) return;
    // Captured input goes to the capturing window wherever the pointer is, so the point is taken
    // to the screen and back into that window's client area. It can then be negative, which
    // PointParam preserves.
    Window* target = capture_ ? capture_ : window;
    const Point at = target == window ? client : ::ScreenToClient(*target, ::ClientToScreen(*window, client));
    PostMessage(target, message, keys, PointParam(at.x, at.y));
}

// dpi is set first, so a resize made by the program during WM_DPICHANGED already uses the new
// value. The suggested rectangle is the present one, since windowRect is not scaled by dpi.
void Ui::OnUserDpiChange(Window* window, int32_t dpi) {
    if (!IsWindow(window) || window->kind() != WindowKind::TopLevel || dpi < 1 || dpi == window->dpi) return;
    window->dpi = dpi;
    // The program makes what depends on the pixel density before the new size arrives.
    Rect suggested = window->windowRect;
    SendMessage(window, WM_DPICHANGED, MAKEWPARAM(uint16_t(dpi), uint16_t(dpi)), reinterpret_cast<LPARAM>(&suggested));
    if (!IsWindow(window)) return;
    // Measured after the message: if the program already resized the window there, WM_SIZE went
    // out then and is not repeated.
    const Size before{window->ClientWidth(), window->ClientHeight()};
    ResizeSurface(*window);
    Notify(*window, WindowChange::Geometry);
    InvalidateWholeWindow(*window, true);
    if (before.cx != window->ClientWidth() || before.cy != window->ClientHeight())
        SendMessage(window, WM_SIZE, SizeType(window->showCmd),
                    MAKELPARAM(uint16_t(window->ClientWidth()), uint16_t(window->ClientHeight())));
}

// Shifts the rectangle by the distance from its old corner, so the size stays and no tracking
// limits are asked for: {100, 100, 500, 400} moved to (120, 90) becomes {120, 90, 520, 390}.
void Ui::OnUserMove(Window* window, Point topLeft) {
    if (!IsWindow(window) || window->kind() != WindowKind::TopLevel) return;
    ApplyWindowRect(*window,
                    Offset(window->windowRect, topLeft.x - window->windowRect.left, topLeft.y - window->windowRect.top),
                    false);
}

void Ui::OnUserResize(Window* window, int32_t showCmd, Rect windowRect) {
    if (!IsWindow(window) || window->kind() != WindowKind::TopLevel) return;
    if (showCmd == SW_SHOWNORMAL) windowRect = ClampToTracking(*window, windowRect);
    if (showCmd != window->showCmd) {
        // Must come before ApplyWindowRect, which would otherwise store a maximised rectangle as
        // the normal one.
        window->showCmd = showCmd;
        Notify(*window, WindowChange::Shown);
    }
    ApplyWindowRect(*window, windowRect, false);
}

// Closing is only a request. A dialog receives the same command as for Escape; another window gets
// WM_CLOSE and its procedure decides.
void Ui::OnUserClose(Window* window) {
    if (!IsWindow(window)) return;
    if (window->kind() == WindowKind::Dialog)
        PostMessage(window, WM_COMMAND, MAKEWPARAM(uint16_t(IDCANCEL), BN_CLICKED), 0);
    else
        PostMessage(window, WM_CLOSE, 0, 0);
}

// A disabled command is dropped here. lParam is 0, whereas a toolbar click carries its toolbar
// there.
void Ui::OnUserMenuCommand(Window* window, uint16_t id) {
    if (Menu* menu = GetMenu(window); menu && IsMenuCommandEnabled(*menu, id))
        PostMessage(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The command goes to the parent, not to the toolbar. The backend is notified after a click on a
// plain button too, though its state has not changed.
void Ui::OnUserToolbarClick(Window* toolbar, uint16_t command) {
    if (!IsWindow(toolbar) || !toolbar->toolbar() || !IsWindow(toolbar->parent)) return;
    const auto sent = ClickToolbarButton(*toolbar->toolbar(), command);
    if (!sent) return;
    Notify(*toolbar, WindowChange::Toolbar);
    PostMessage(toolbar->parent, WM_COMMAND, MAKEWPARAM(*sent, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
}

// Asks the parent through WM_NOTIFY, sent rather than posted because info is a local that the
// handler fills in.
std::string Ui::ToolTipText(Window* toolbar, uint16_t command) {
    if (!IsWindow(toolbar) || !toolbar->toolbar() || !toolbar->toolbar()->tooltips || !IsWindow(toolbar->parent))
        return {};
    NMTTDISPINFOA info;
    info.hdr = NMHDR{toolbar, command, TTN_NEEDTEXTA};
    SendMessage(toolbar->parent, WM_NOTIFY, toolbar->toolbar()->controlId, reinterpret_cast<LPARAM>(&info));
    if (!info.lpszText) return {};
    // szText may be filled to its last byte with no closing zero, so the length is bounded. A text
    // stored elsewhere is read up to its zero and must outlive the handler.
    if (info.lpszText == info.szText) return std::string(info.szText, strnlen(info.szText, sizeof info.szText));
    return info.lpszText;
}

// The screen is read once, so each top-level window is told the same size.
void Ui::OnDisplayChange() {
    const ScreenInfo screen = backend_.Screen();
    for (Window* w : Windows())
        if (w->kind() == WindowKind::TopLevel)
            SendMessage(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(uint16_t(screen.width), uint16_t(screen.height)));
}
