// The window layer the program runs on, in the terms of a desktop toolkit:
// one main window with its menu, shortcuts, toolbar, status bar and the
// board widget; timers; modal dialogs laid out from their templates; message
// boxes, file and colour dialogs; work off the loop; sound; the single
// running copy. QtDesktop (qt/) shows it; HeadlessDesktop (headless/)
// records it for tests and answers its boxes and dialogs from a script.
//
// The desktop calls the program back through DesktopEvents only, from its
// own event loop (Run) or from inside a modal dialog or box, where the
// timers keep firing. A file handed over by a later start waits until no
// modal dialog or box is open, so none of them sees the game change under it.
// Work run in the background reports back on the loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"
#include "platform/templates/accelerators.h"
#include "platform/templates/dialog_template.h"
#include "platform/templates/menu.h"
#include "platform/ui/accessible.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/density.h"
#include "platform/ui/toolbar.h"

// Sizes and places in screen (logical) pixels; the board's in device pixels.
struct ScreenInfo {
    int32_t width = 0;
    int32_t height = 0;
    Rect workArea;  // the screen less the desktop's panels; empty: the whole screen
    int32_t captionHeight = 0;
    int32_t menuHeight = 0;
    int32_t mouseButtons = 0;
    int32_t dpi = kScreenDpi;  // the main window's screen: device pixels per 96 screen pixels
};

enum class ShowState { Normal, Minimised, Maximised };

// Where the main window is: its restored frame rectangle in screen pixels,
// kept while maximised, minimised or full screen, and how it is shown.
struct Placement {
    Rect normal;
    ShowState state = ShowState::Normal;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Everything the main window is made of, read from the program's resources.
struct MainWindowDescription {
    std::string title;
    std::string windowClass;           // what the desktop entry and the running copy match
    std::vector<uint8_t> iconGroup;    // RT_GROUP_ICON resource bytes; empty: none
    Menu menu;                         // ids, texts with "\t" key texts, greyed and checked states
    AcceleratorTable accelerators;     // a key whose command is greyed does nothing
    Toolbar toolbar;                   // buttons, images, initial states
    std::vector<int32_t> statusParts;  // right edges in screen pixels, as the status bar's parts
    Placement placement;               // where it first shows
    Size minimumSize;                  // the smallest the player may size the frame to; 0: no limit
    bool toolbarShown = true;
    bool statusBarShown = true;
};

enum class MouseButton { Left, Right };
enum class MouseAction { Press, Release };

struct BoardMouse {
    MouseButton button = MouseButton::Left;
    MouseAction action = MouseAction::Press;
    Point point;  // device pixels in the board widget; a release may lie outside it
};

// What the desktop tells the program. Commands come from the menu, the
// shortcuts and the toolbar alike, and only while they are enabled; a
// toolbar check button has flipped its pressed look before its command.
class DesktopEvents {
public:
    virtual ~DesktopEvents() = default;
    virtual void OnCommand(uint16_t command) = 0;
    // Draw the board's pixels inside `area` into `band`, whose (0, 0) is the
    // board's device pixel `origin`; the desktop shows them. A large area
    // comes band by band.
    virtual void OnPaintBoard(Picture& band, Point origin, const Rect& area) = 0;
    virtual void OnBoardMouse(const BoardMouse& mouse) = 0;
    // A key the shortcuts did not take; true when the board used it.
    virtual bool OnBoardKey(const BoardKey& key) = 0;
    // The board widget has a new device size or density, or the screen
    // changed its size; the surface already has the new size. Only once the
    // window is shown: before, the program reads BoardSize as it lays out.
    virtual void OnBoardResized() = 0;
    // The player moved, sized, maximised or restored the window.
    virtual void OnPlacementChanged(const Placement& placement) = 0;
    virtual void OnTimer(int32_t id) = 0;
    virtual void OnCloseRequested() = 0;  // the window's close box
    virtual void OnFileHandedOver(const std::string& path) = 0;
    virtual std::string ToolTipFor(uint16_t command) = 0;  // empty: none
};

// An open dialog's controls, by their template ids. Missing ids do nothing
// and read as empty, unchecked or -1.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    virtual void SetText(int32_t id, const std::string& text) = 0;
    virtual std::string Text(int32_t id) const = 0;
    // A field's whole text selected, so that typing replaces it.
    virtual void SelectText(int32_t id) = 0;
    virtual void SetChecked(int32_t id, bool checked) = 0;
    virtual bool Checked(int32_t id) const = 0;
    virtual void SetProgress(int32_t id, int32_t low, int32_t high, int32_t position) = 0;
    struct Column {
        std::string title;
        int32_t width = 0;  // pixels
        bool alignRight = false;
    };
    struct Row {
        int32_t image = -1;  // into the list's images; -1: none
        std::vector<std::string> cells;
    };
    virtual void SetList(int32_t id, std::vector<Column> columns, std::vector<Row> rows, std::vector<Picture> images,
                         uint32_t transparentColor) = 0;
    // The width inside the list's border and scroll bar, and a text's width in its font.
    virtual int32_t ListClientWidth(int32_t id) const = 0;
    virtual int32_t TextWidth(int32_t id, std::string_view text) const = 0;
    // A modal dialog closes with this result once its handler returns.
    virtual void End(int32_t result) = 0;
};

// A modal dialog's behaviour: init runs before it shows, command for every
// button (Enter: the default one; Escape and the close box: IDCANCEL).
struct DialogHandler {
    std::function<void(DialogControls&)> init;
    std::function<void(DialogControls&, int32_t id)> command;
};

// A dialog without a loop of its own (the progress box, the solver's box),
// on the screen and painted from the moment it is made until it is destroyed.
class ModelessDialog {
public:
    virtual ~ModelessDialog() = default;
    virtual DialogControls& Controls() = 0;
    // Where its buttons' ids go, Escape and the close box as IDCANCEL. Each
    // comes from the loop, so the program may destroy the dialog in it.
    virtual void SetCommand(std::function<void(int32_t id)> command) = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual ScreenInfo Screen() = 0;

    // --- The main window ---
    // Made, placed and laid out, not yet shown; false when it cannot be made.
    virtual bool CreateMainWindow(const MainWindowDescription& description, DesktopEvents& events) = 0;
    virtual void ShowMainWindow() = 0;  // the first paint is the board's
    virtual Size BoardSize() = 0;       // device pixels
    virtual int32_t BoardDpi() = 0;
    virtual void UpdateBoard(const Rect& area) = 0;  // repaint that part (device pixels) soon
    virtual void SetBoardAccessible(AccessibleParts parts) = 0;
    // A line centred over the board, in the status bar's font at twice its
    // size; empty: none.
    virtual void SetBoardText(const std::string& text) = 0;
    virtual Placement MainWindowPlacement() = 0;
    virtual void PlaceMainWindow(const Placement& placement) = 0;  // brought onto a screen
    virtual void SetFullScreen(bool on) = 0;                       // frameless over the whole screen
    virtual void ShowToolbar(bool shown) = 0;
    virtual void ShowStatusBar(bool shown) = 0;
    virtual void SetStatusText(int32_t part, const std::string& text) = 0;
    virtual int32_t StatusTextWidth(std::string_view text) = 0;
    // Menu item, shortcut and toolbar button of a command together.
    virtual void EnableCommand(uint16_t command, bool enabled) = 0;
    virtual void CheckMenuItem(uint16_t command, bool checked) = 0;
    // As the window shows them now.
    virtual bool CommandEnabled(uint16_t command) const = 0;
    virtual bool MenuItemChecked(uint16_t command) const = 0;
    virtual void PressToolbarButton(uint16_t command, bool pressed) = 0;
    virtual void SetBusy(bool busy) = 0;  // the wait cursor over the program's windows

    // --- Time ---
    // Starting a running id again restarts it with the new period.
    virtual void StartTimer(int32_t id, int32_t periodMs) = 0;
    virtual void StopTimer(int32_t id) = 0;
    virtual bool TimerRunning(int32_t id) const = 0;
    virtual LocalDate Today() = 0;
    virtual std::string FormatShortDate(const LocalDate& date) = 0;

    // --- Dialogs and boxes, modal over the main window (or the screen before it exists) ---
    // The dialog's result; -1 when it could not be made.
    virtual int32_t RunDialog(const DialogTemplate& dialog, const DialogHandler& handler) = 0;
    virtual std::unique_ptr<ModelessDialog> OpenModeless(const DialogTemplate& dialog) = 0;
    // MB_* flags: buttons and icon. IDOK or IDCANCEL.
    virtual int32_t MessageBox(const std::string& text, const std::string& caption, uint32_t flags) = 0;
    virtual std::optional<std::string> OpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFileName(const FileDialogRequest& request) = 0;
    // The player's documents folder (UTF-8), where his own files go first.
    virtual std::string DocumentsFolder() = 0;
    virtual std::optional<ColorDialogResult> ChooseColor(const ColorDialogRequest& request) = 0;

    // --- Work off the loop ---
    // `work` runs on a thread of its own and must touch nothing the program
    // uses on the loop; `done` then runs on the loop. The desktop cannot stop
    // work: the program tells its own work to stop, and the desktop waits for
    // what still runs when it goes.
    virtual void RunInBackground(std::function<void()> work, std::function<void()> done) = 0;

    // --- Sound and the running copy ---
    // Stops what plays, then plays this; false (silence) for bytes that are not a playable WAVE.
    virtual bool PlaySound(std::span<const uint8_t> wave) = 0;
    virtual void StopSound() = 0;
    // Another copy already runs for this user and display: it is brought to
    // the front and handed the file (an absolute path, when one is named).
    virtual bool ActivateRunningCopy(std::string_view windowClass, std::string_view fileToOpen) = 0;

    // --- The loop ---
    virtual int32_t Run() = 0;  // until Quit; its code
    virtual void Quit(int32_t code) = 0;
};
