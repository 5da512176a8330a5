// What the Qt desktop tells the program, kept for the tests to read, and the
// main window the program makes of its own resources.
#pragma once

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "platform/dib/dib.h"
#include "platform/module/program_module.h"
#include "platform/templates/template_parser.h"
#include "platform/ui/desktop.h"
#include "resources/embedded.h"

// The board's pixel at a device pixel: every pixel differs from its neighbours.
inline uint32_t BoardPattern(int32_t x, int32_t y) { return uint32_t(x * 0x010307 ^ y * 0x070301) & 0xFFFFFF; }

// Every callback that reports something appends to its own list or counter, so order and repeats
// are kept. Nothing is cleared automatically: a test that wants only what follows clears the list
// itself.
class DesktopRecorder final : public DesktopEvents {
public:
    std::vector<uint16_t> commands;
    std::vector<Rect> painted;
    // What the paints since the last clear covered, as one rectangle.
    Rect PaintedUnion() const {
        // With no paints recorded this stays a default Rect. Bands {0, 0, 700, 64} and {0, 64,
        // 700, 128} join to {0, 0, 700, 128}.
        Rect all;
        for (const Rect& area : painted) all = Union(all, area);
        return all;
    }
    std::vector<BoardMouse> mice;
    std::vector<BoardKey> keys;
    // Only ever counts up, so a test compares it with zero or with a value it took earlier.
    int resized = 0;
    std::vector<Placement> placements;
    std::vector<int32_t> ticks;
    int closes = 0;
    std::vector<std::string> files;
    // Both hooks are optional and are tested for being set before the call. They run inside the
    // callback, after the recording, so a test can look at the widgets as they stand at that very
    // moment.
    std::function<void(uint16_t)> onCommand;
    std::function<void(int32_t)> onTimer;

    void OnCommand(uint16_t command) override {
        commands.push_back(command);
        if (onCommand) onCommand(command);
    }
    // The band is a slice of the board and origin is the board position of its top left pixel.
    // With origin (0, 64), board pixel (5, 70) is written at (5, 6) of the band.
    void OnPaintBoard(Picture& band, Point origin, const Rect& area) override {
        painted.push_back(area);
        // Checked before the loops index the band. Right and bottom are exclusive, so with
        // origin.y 64 and a band 64 high an area ending at 128 just fits.
        EXPECT_TRUE(origin.x <= area.left && origin.y <= area.top);
        EXPECT_TRUE(area.right - origin.x <= band.width && area.bottom - origin.y <= band.height)
            << "the area lies within the band";
        // The colour depends on the board position and not on the band's, so a pixel looks the
        // same whichever band brings it, and a wrong origin shows up as wrong pixels on the
        // screen.
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x) band.at(x - origin.x, y - origin.y) = BoardPattern(x, y);
    }
    void OnBoardMouse(const BoardMouse& mouse) override { mice.push_back(mouse); }
    bool OnBoardKey(const BoardKey& key) override {
        keys.push_back(key);
        return true;
    }
    void OnBoardResized() override { ++resized; }
    void OnPlacementChanged(const Placement& placement) override { placements.push_back(placement); }
    void OnTimer(int32_t id) override {
        ticks.push_back(id);
        if (onTimer) onTimer(id);
    }
    void OnCloseRequested() override { ++closes; }
    void OnFileHandedOver(const std::string& path) override { files.push_back(path); }
    // The number in the text lets a test tell which command was asked about: 104 gives "tip 104".
    std::string ToolTipFor(uint16_t command) override { return "tip " + std::to_string(command); }
};

// Runs the events until the condition holds; false when it never does.
inline bool Eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

// Built at the first call and kept until the process ends, so the reference may be handed to any
// number of desktops.
inline const ProgramModule& Program() {
    static const ProgramModule program(EmbeddedResources());
    return program;
}

// The loaded value is dereferenced straight away, so the name has to be that of a dialog the
// embedded resources hold.
inline DialogTemplate ProgramDialog(const char* name) { return *LoadDialogTemplate(Program(), name).value; }

// The toolbar as the program lays it out: images from the strip of bitmap
// 162, two check buttons (hints, sound), the sound one pressed.
inline Toolbar ProgramToolbar() {
    Toolbar toolbar;
    toolbar.strip = *DecodeDib(*Program().FindResource(RT_BITMAP, 162));
    toolbar.imageCount = 12;
    // The fields are image, command, state and style. A separator uses neither image nor command,
    // so one value serves every gap.
    const ToolbarButton separator{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP};
    // The image numbers index the strip and run from 0 to 6 of its 12. Command 108 has state 0 and
    // so starts disabled, like its greyed menu item.
    toolbar.buttons = {separator,
                       {0, 100, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                       {1, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                       separator,
                       {2, 103, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                       {3, 104, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                       separator,
                       {4, 109, TBSTATE_ENABLED, TBSTYLE_CHECK},
                       separator,
                       {5, 108, 0, TBSTYLE_BUTTON},
                       separator,
                       {6, 40002, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK}};
    return toolbar;
}

inline MainWindowDescription ProgramMainWindow() {
    MainWindowDescription description;
    description.title = "Velmora Tanzuri Solitaire";
    description.windowClass = "Velmora Tanzuri";
    // The icon may be missing, and then iconGroup stays empty; the menu and accelerators below are
    // dereferenced unchecked and have to be there.
    if (const auto icon = Program().FindResource(RT_GROUP_ICON, 100))
        description.iconGroup.assign(icon->begin(), icon->end());
    description.menu = *LoadMenuTemplate(Program(), "MENU_MAIN").value;
    description.accelerators = *LoadAcceleratorTemplate(Program(), "MENU_MAIN").value;
    description.toolbar = ProgramToolbar();
    // These are right edges, not widths: the parts are 120, 80 and 100 wide.
    description.statusParts = {120, 200, 300};
    // A frame of 720 by 560 at (20, 10), above the minimum size below, so it is not enlarged.
    description.placement = {{20, 10, 20 + 720, 10 + 560}, ShowState::Normal};
    description.minimumSize = {601, 400};
    return description;
}
