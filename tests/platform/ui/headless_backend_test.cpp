// The demonstration window driven through the headless backend.
#include <gtest/gtest.h>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "tests/platform/ui/demo_window.h"

namespace {

// Gives a test a fresh backend and a demonstration window that is already shown. The members are
// built in the order they are declared, and that order matters: ui refers to backend and
// resources, and demo creates its window through ui. A test queues user input and scripted
// answers, calls Pump, then reads what demo and backend recorded.
class HeadlessBackendDemo : public ::testing::Test {
protected:
    // Dispatches what is pending, as the program's loop would, without waiting.
    void Pump() {
        Msg msg;
        while (ui.PeekMessage(msg)) {
            // Stops at WM_QUIT and keeps its code. quitCode stays at -1 as long as no quit message
            // was taken.
            if (msg.message == WM_QUIT) {
                quitCode = int32_t(msg.wParam);
                return;
            }
            // A key used as an accelerator has already become a command, so it must not be
            // dispatched as a key as well.
            if (ui.TranslateAccelerator(demo.window(), demo.accelerators(), msg)) continue;
            ui.TranslateMessage(msg);
            ui.DispatchMessage(msg);
        }
    }
    // The backend notes script trouble in a list and does not fail the test itself, so a test has
    // to turn the entries into failures.
    void ExpectNoFailures() {
        for (const std::string& failure : backend.Failures()) ADD_FAILURE() << failure;
    }

    ProgramModule resources{std::span<const EmbeddedResource>{}};  // a program with no resources
    HeadlessBackend backend;
    Ui ui{backend, resources};
    DemoWindow demo{ui};
    int32_t quitCode = -1;
};

TEST_F(HeadlessBackendDemo, MenuCommandsReachTheProcedureUnlessGrayed) {
    ASSERT_NE(demo.window(), nullptr);
    ui.OnUserMenuCommand(demo.window(), kDemoCommandNew);
    ui.OnUserMenuCommand(demo.window(), kDemoCommandUndo);  // grayed in the template
    // Enabled before anything is pumped. A single undo in the result therefore also shows that
    // graying counts when the item is chosen, not when the message is dispatched.
    ui.EnableMenuItem(demo.window(), kDemoCommandUndo, MF_BYCOMMAND | MF_ENABLED);
    ui.OnUserMenuCommand(demo.window(), kDemoCommandUndo);
    ui.OnUserMenuCommand(demo.window(), kDemoCommandDemo);
    Pump();
    EXPECT_EQ(demo.commands, (std::vector<uint16_t>{kDemoCommandNew, kDemoCommandUndo, kDemoCommandDemo}));
    // The check mark was set by the window's own command handler, which ran during Pump.
    EXPECT_TRUE(FindMenuItem(*ui.GetMenu(demo.window()), kDemoCommandDemo)->checked);
}

// The braces hold Shift, Ctrl and Alt in that order. Five keys go in and three commands come out,
// since plain L matches no entry and undo is grayed.
TEST_F(HeadlessBackendDemo, AcceleratorsTurnKeysIntoCommands) {
    // "?" is typed with Shift on most layouts: it must match as a character.
    ui.OnUserKey(demo.window(), WM_KEYDOWN, 0xBF, '?', {true, false, false});
    ui.OnUserKey(demo.window(), WM_KEYDOWN, 'L', 'l', {false, true, false});
    ui.OnUserKey(demo.window(), WM_KEYDOWN, 'L', 'l', {false, false, false});  // plain L: nothing
    ui.OnUserKey(demo.window(), WM_KEYDOWN, VK_BACK, 8, {});                   // undo is grayed: swallowed
    ui.OnUserKey(demo.window(), WM_KEYDOWN, VK_F1, 0, {});
    // F1 opens the About box; answer it.
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    // The answer has to be queued by now, because the About box opens and runs its own loop while
    // this call dispatches F1.
    Pump();
    EXPECT_EQ(demo.commands, (std::vector<uint16_t>{kDemoCommandHint, kDemoCommandLoad, kDemoCommandAbout}));
    ExpectNoFailures();
}

// Like Windows' GetKeyState: the modifiers of the key message last taken,
// kept until the next key message, whatever comes between.
TEST_F(HeadlessBackendDemo, KeyStateIsThatOfTheLastKeyMessageTaken) {
    ui.OnUserKey(demo.window(), WM_KEYDOWN, VK_TAB, 0, {true, false, false});
    ui.PostMessage(demo.window(), WM_NULL, 0, 0);
    ui.OnUserKey(demo.window(), WM_KEYDOWN, VK_TAB, 0, {false, true, true});
    EXPECT_EQ(ui.GetKeyState(VK_SHIFT), 0);  // nothing taken yet
    Msg msg;
    ASSERT_TRUE(ui.PeekMessage(msg));
    // GetKeyState sets the high bit of a signed 16-bit value for a key that is down, so "down"
    // reads as negative.
    EXPECT_LT(ui.GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(ui.GetKeyState(VK_CONTROL), 0);
    ASSERT_TRUE(ui.PeekMessage(msg));
    ASSERT_EQ(msg.message, WM_NULL);
    EXPECT_LT(ui.GetKeyState(VK_SHIFT), 0);
    ASSERT_TRUE(ui.PeekMessage(msg));
    EXPECT_EQ(ui.GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(ui.GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(ui.GetKeyState(VK_MENU), 0);
    EXPECT_EQ(ui.GetKeyState('A'), 0);  // only the modifiers are kept
}

TEST_F(HeadlessBackendDemo, DialogControlsSitAtConvertedPositions) {
    Window* seen = nullptr;
    std::vector<std::pair<int32_t, Rect>> controls;
    auto dialog = ParseDialogTemplate(kDemoNumberDialogTemplate);
    ASSERT_TRUE(dialog.value);
    backend.AnswerDialog({ScriptStep::PressButton(IDCANCEL)});
    const intptr_t result =
        ui.DialogBoxIndirect(*dialog.value, demo.window(), [&](Window* d, uint32_t m, WPARAM wp, LPARAM) -> intptr_t {
            if (m == WM_INITDIALOG) {
                seen = d;
                // The ids and rectangles are copied while the dialog is open, to be compared after
                // the call has returned.
                for (const Control& c : d->dialog()->controls) controls.emplace_back(c.id, c.rect);
            }
            // 7 is a value the demonstration's own dialogs do not use, so it can only have come
            // through EndDialog.
            if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) ui.EndDialog(d, 7);
            return 1;
        });
    EXPECT_EQ(result, 7);
    ASSERT_NE(seen, nullptr);
    // Base units 6 x 13: x * 6 / 4 and y * 13 / 8, each rounded.
    ASSERT_EQ(controls.size(), 5u);
    // The controls keep the template's order: the group box, the label, the edit field, then the
    // OK and Cancel buttons.
    EXPECT_EQ(controls[2].first, 131);
    const Rect edit = controls[2].second;
    EXPECT_EQ(edit.left, 15);
    EXPECT_EQ(edit.top, 33);          // 20 * 13 / 8 = 32.5
    EXPECT_EQ(edit.right, 15 + 143);  // 95 * 6 / 4 = 142.5
    // The height is rounded by itself and then added to the top: 33 + 20 = 53. Rounding the bottom
    // edge as a whole, 32 * 13 / 8, would give 52.
    EXPECT_EQ(edit.bottom, 33 + 20);  // 12 * 13 / 8 = 19.5
    EXPECT_EQ(controls[3].first, 1);
    EXPECT_EQ(controls[4].second.left, 105);
    // DS_CENTER: the client area of 176 x 106 (plus the frame) centred on 1024 x 768.
    EXPECT_EQ(seen->ClientWidth(), 176);
    // The template's 117 x 65 units become 117 * 6 / 4 = 175.5, rounded to 176, and 65 * 13 / 8 =
    // 105.625, rounded to 106.
    EXPECT_EQ(seen->ClientHeight(), 106);
    const Rect where = seen->windowRect;
    EXPECT_EQ((where.left + where.right) / 2, 512);
    EXPECT_EQ((where.top + where.bottom) / 2, 384);
    EXPECT_FALSE(ui.IsWindow(seen));
    ExpectNoFailures();
}

TEST_F(HeadlessBackendDemo, TypedNumberReachesTheDialogProcedure) {
    backend.AnswerDialog({ScriptStep::TypeText(131, "12a34"), ScriptStep::PressButton(IDOK)});
    ui.OnUserMenuCommand(demo.window(), kDemoCommandAskNumber);
    Pump();
    EXPECT_EQ(demo.numberEntered, 1234);  // ES_NUMBER keeps digits only
    // The 1 is what the dialog procedure passes to EndDialog for OK. Cancel would have given 0.
    EXPECT_EQ(demo.lastDialogResult, 1);
    EXPECT_EQ(backend.DialogsShown(), std::vector<std::string>{"Выбрать игру"});
    ExpectNoFailures();
}

TEST_F(HeadlessBackendDemo, EscapeAndCloseBoxDoNotEndADialogThatIgnoresCancel) {
    // The steps are played in order. Escape and the close box both arrive as IDCANCEL, which the
    // About procedure ignores, so the third step is the one that ends the dialog.
    backend.AnswerDialog({ScriptStep::PressEscape(), ScriptStep::PressClose(), ScriptStep::PressButton(IDOK)});
    ui.OnUserMenuCommand(demo.window(), kDemoCommandAbout);
    Pump();
    EXPECT_EQ(demo.lastDialogResult, 1);
    ExpectNoFailures();

    // Without the OK the script runs out with the box open: a recorded failure.
    backend.AnswerDialog({ScriptStep::PressEscape()});
    ui.OnUserMenuCommand(demo.window(), kDemoCommandAbout);
    Pump();
    // Pump has returned even though nobody pressed OK: the backend gives up on the box and notes
    // it once.
    ASSERT_EQ(backend.Failures().size(), 1u);
    EXPECT_NE(backend.Failures()[0].find("still open"), std::string::npos);
}

TEST_F(HeadlessBackendDemo, AMissingAnswerIsRecordedNotHung) {
    ui.OnUserMenuCommand(demo.window(), kDemoCommandAsk);
    Pump();
    ASSERT_FALSE(backend.Failures().empty());
    EXPECT_NE(backend.Failures()[0].find("no answer queued"), std::string::npos);
    // The call still returns to the program, with the same result as if the user had cancelled.
    EXPECT_EQ(demo.lastMessageBoxResult, IDCANCEL);
}

TEST_F(HeadlessBackendDemo, TimersFireInsideNestedModalLoops) {
    ui.SetTimer(demo.window(), kDemoClockTimer, 1000);
    // The steps run while the box is open. Pump is then still inside the MessageBox call, so both
    // ticks must have been dispatched by the box's own loop.
    backend.AnswerMessageBox(IDOK, {ScriptStep::AdvanceClock(1000), ScriptStep::AdvanceClock(1000)});
    ui.OnUserMenuCommand(demo.window(), kDemoCommandAsk);
    Pump();
    EXPECT_EQ(demo.timerTicks, (std::vector<uintptr_t>{kDemoClockTimer, kDemoClockTimer}));
    EXPECT_EQ(demo.lastMessageBoxResult, IDOK);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.flags, MB_ICONQUESTION | MB_OKCANCEL);
    EXPECT_EQ(backend.MessageBoxes()[0].request.owner, demo.window());

    // A late clock does not make up missed ticks; a killed timer stays quiet.
    backend.AdvanceClock(5000);
    Pump();
    // Five intervals passed in one step, yet the count goes from 2 to 3.
    EXPECT_EQ(demo.timerTicks.size(), 3u);
    ui.KillTimer(demo.window(), kDemoClockTimer);
    backend.AdvanceClock(5000);
    Pump();
    EXPECT_EQ(demo.timerTicks.size(), 3u);
    ExpectNoFailures();
}

TEST_F(HeadlessBackendDemo, TooltipsAreAskedEachTimeThroughTheNotifyMessage) {
    // No Pump is needed, as the text is asked for and returned within the call. Sound is on at the
    // start, so the tip offers to turn it off.
    EXPECT_EQ(ui.ToolTipText(demo.toolbar(), kDemoCommandSound), "Выключить звук");
    ui.OnUserToolbarClick(demo.toolbar(), kDemoCommandSound);
    Pump();
    EXPECT_FALSE(IsToolbarButtonChecked(*demo.toolbar()->toolbar(), kDemoCommandSound));  // flipped by itself
    EXPECT_EQ(ui.ToolTipText(demo.toolbar(), kDemoCommandSound), "Включить звук");
    EXPECT_EQ(ui.ToolTipText(demo.toolbar(), kDemoCommandHint), "");
    // Three questions for three calls: the second sound tip was not taken from an earlier answer,
    // and the hint button was asked about although it has no text.
    EXPECT_EQ(demo.tooltipRequests, (std::vector<uintptr_t>{kDemoCommandSound, kDemoCommandSound, kDemoCommandHint}));
    // A disabled button sends nothing and keeps its look.
    ui.OnUserToolbarClick(demo.toolbar(), kDemoCommandUndo);
    Pump();
    EXPECT_EQ(demo.commands, std::vector<uint16_t>{kDemoCommandSound});
}

TEST_F(HeadlessBackendDemo, SurfaceShowsWhatWasPaintedAfterTheErase) {
    Window* w = demo.window();
    Pump();  // the first paint after showing
    demo.paintEvents.clear();
    ui.InvalidateRect(w, nullptr, true);
    // The second call asks for no erase but must not cancel the one already due, and both areas
    // are painted in one go.
    ui.InvalidateRect(w, nullptr, false);
    EXPECT_TRUE(ui.UpdateWindow(w));
    EXPECT_EQ(demo.paintEvents, (std::vector<std::string>{"erase", "paint"}));
    EXPECT_FALSE(w->invalid.has_value());
    // Steps of 7 keep the sweep short. The one sample inside the 10 to 20 square is (14, 14), so
    // its exact edge is checked separately below.
    for (int32_t y = 0; y < w->ClientHeight(); y += 7)
        for (int32_t x = 0; x < w->ClientWidth(); x += 7) {
            const bool inside = x >= kDemoPaintRect.left && x < kDemoPaintRect.right && y >= kDemoPaintRect.top &&
                                y < kDemoPaintRect.bottom;
            ASSERT_EQ(w->surface.at(x, y), inside ? kDemoPaintColor : 0x808080u) << x << "," << y;
        }
    EXPECT_EQ(w->surface.at(19, 19), kDemoPaintColor);
    // The rectangle's right and bottom edges are exclusive: column 19 is the last one filled and
    // 20 is background again.
    EXPECT_EQ(w->surface.at(20, 19), 0x808080u);

    // Without erasing, only WM_PAINT comes, and only from the message loop.
    demo.paintEvents.clear();
    const Rect part{0, 0, 5, 5};
    ui.InvalidateRect(w, &part, false);
    // Marking an area invalid paints nothing by itself, unlike UpdateWindow above, which paints
    // before it returns.
    EXPECT_TRUE(demo.paintEvents.empty());
    Pump();
    EXPECT_EQ(demo.paintEvents, std::vector<std::string>{"paint"});
}

TEST_F(HeadlessBackendDemo, PlacementAndTrackingLimits) {
    Window* w = demo.window();
    // Frame: 4 px borders, a 19 px caption and a 19 px menu bar.
    EXPECT_EQ(w->ClientWidth(), 640 - 8);
    EXPECT_EQ(w->ClientHeight(), 480 - 4 - 19 - 19 - 4);
    ui.MoveWindow(w, 10, 20, 300, 200, true);
    auto placement = ui.GetWindowPlacement(w);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->showCmd, SW_SHOWNORMAL);
    EXPECT_EQ(placement->rcNormalPosition.left, 10);
    // 300 x 200 was asked for, but the window's answer to WM_GETMINMAXINFO sets a floor of 601 by
    // 19 + 114 + 345 = 478.
    EXPECT_EQ(placement->rcNormalPosition.right - placement->rcNormalPosition.left, kDemoMinWidth);
    EXPECT_EQ(placement->rcNormalPosition.bottom - placement->rcNormalPosition.top, 19 + 6 * 19 + 345);
    ui.OnUserResize(w, SW_SHOWNORMAL, Rect{0, 0, 5000, 5000});
    // The same message caps the size at the screen, 1024 x 768, so the 5000 asked for is cut down.
    EXPECT_EQ(ui.GetWindowRect(w).right, 1024);
    EXPECT_EQ(ui.GetWindowRect(w).bottom, 768);

    ui.ShowWindow(w, SW_SHOWMAXIMIZED);
    placement = ui.GetWindowPlacement(w);
    EXPECT_EQ(placement->showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(placement->rcNormalPosition.right, 1024);  // the restored rectangle is kept
    // The restored window of this width would lose 8 pixels to its side borders. Maximised, the
    // client area has the full 1024.
    EXPECT_EQ(w->ClientWidth(), 1024);
    EXPECT_EQ(demo.sizes.back().cx, 1024);
    // The bars follow the client area, and their height is measurable.
    const Rect status = ui.GetWindowRect(demo.statusBar());
    EXPECT_EQ(status.bottom - status.top, 20);
    // The status bar ends where the client area ends and the toolbar starts where it starts, so
    // both were laid out again after the resize.
    EXPECT_EQ(status.bottom, w->ScreenClientRect().bottom);
    EXPECT_EQ(ui.GetWindowRect(demo.toolbar()).top, w->ScreenClientRect().top);

    WindowPlacement restore;
    restore.showCmd = SW_SHOWNORMAL;
    // 700 x 600 lies between the smallest and largest tracking sizes, so it is taken unchanged.
    // The show command also ends the maximised state.
    restore.rcNormalPosition = {50, 60, 50 + 700, 60 + 600};
    ASSERT_TRUE(ui.SetWindowPlacement(w, restore));
    EXPECT_EQ(ui.GetWindowRect(w).left, 50);
    EXPECT_EQ(w->ClientWidth(), 700 - 8);

    // The full-screen style: a thin border, no caption.
    ui.SetWindowStyle(w, WS_POPUP | WS_BORDER | WS_SYSMENU);
    ui.ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_EQ(w->ClientWidth(), 1024);
    EXPECT_EQ(w->ClientHeight(), 768 - 19);  // the menu stays
}

TEST_F(HeadlessBackendDemo, MouseCaptureRedirectsTheRelease) {
    ui.OnUserMouse(demo.window(), WM_RBUTTONDOWN, {30, 40}, MK_RBUTTON);
    // The capture is set by the window's own handler, so the press must be dispatched before it
    // can be seen.
    Pump();
    EXPECT_EQ(ui.GetCapture(), demo.window());
    // The point lies left of the client area and below it. Without the capture the release would
    // not belong to this window.
    ui.OnUserMouse(demo.window(), WM_RBUTTONUP, {-5, 900}, 0);
    Pump();
    EXPECT_EQ(ui.GetCapture(), nullptr);
}

TEST_F(HeadlessBackendDemo, ClosingDestroysAndQuits) {
    const int32_t before = ui.SetCursor(IDC_WAIT);
    // SetCursor returns the cursor it replaces, so this call both puts the first one back and
    // shows that the wait cursor was in place.
    EXPECT_EQ(ui.SetCursor(before), IDC_WAIT);
    EXPECT_EQ(before, IDC_ARROW);
    // Closing leads to WM_DESTROY, where the window posts the quit message that Pump then picks up
    // with code 0.
    ui.OnUserClose(demo.window());
    Pump();
    EXPECT_TRUE(demo.destroyed);
    EXPECT_EQ(quitCode, 0);
    // The toolbar is a child window and goes with its parent.
    EXPECT_FALSE(ui.IsWindow(demo.toolbar()));
}

// No box or dialog may see the program's state change under it: a file
// handed over meanwhile waits for the main loop.
TEST_F(HeadlessBackendDemo, AFileHandedOverWaitsUntilTheLastModalLoopEnds) {
    ui.OnUserOpenFile(demo.window(), "/saves/first.tzs");
    // The two answers are for the inner box and the later one. The dialog needs no script, as its
    // procedure ends it during WM_INITDIALOG.
    backend.AnswerMessageBox(IDOK);
    backend.AnswerMessageBox(IDOK);
    ui.DialogBoxIndirect(*ParseDialogTemplate(kDemoStubbornDialogTemplate).value, demo.window(),
                         [this](Window* dialog, uint32_t message, WPARAM wParam, LPARAM) -> intptr_t {
                             if (message == WM_INITDIALOG) {
                                 // The second file arrives while the dialog is open, whereas the
                                 // first was already waiting before it opened.
                                 ui.OnUserOpenFile(demo.window(), "/saves/second.tzs");
                                 ui.MessageBox(dialog, "inner", "box", MB_OK);
                                 EXPECT_TRUE(demo.filesOpened.empty());  // the inner loop ended, the outer runs on
                                 ui.EndDialog(dialog, IDOK);
                                 return 1;
                             }
                             if (message == WM_COMMAND && LOWORD(wParam) == IDOK) ui.EndDialog(dialog, IDOK);
                             return 0;
                         });
    // Both loops have ended, but a held-back file is handled when the main loop next dispatches,
    // not on the way out of the dialog.
    EXPECT_TRUE(demo.filesOpened.empty());
    ui.MessageBox(demo.window(), "later", "box", MB_OK);  // the held-back messages are posted again, not lost
    EXPECT_TRUE(demo.filesOpened.empty());
    Pump();
    // The files come out in the order they were handed over, although they were held back through
    // several loops.
    EXPECT_EQ(demo.filesOpened, (std::vector<std::string>{"/saves/first.tzs", "/saves/second.tzs"}));
    EXPECT_FALSE(ui.TakeFileToOpen(1).has_value());  // each path is taken once
}

TEST(HeadlessBackend, SingleInstanceFindsOnlyTheMatchingWindow) {
    HeadlessBackend backend;
    backend.AddRunningWindow("Velmora Tanzuri", "Something else");
    backend.AddRunningWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire");
    // The title is right but the class name is just the beginning of the real one, and a partial
    // match does not count.
    EXPECT_FALSE(backend.ActivateRunningCopy("Velmora", "Velmora Tanzuri Solitaire", "/saves/a.tzs"));
    EXPECT_TRUE(backend.ActivateRunningCopy("Velmora Tanzuri", "Velmora Tanzuri Solitaire", ""));
    EXPECT_TRUE(backend.ActivateRunningCopy("Velmora Tanzuri", "Velmora Tanzuri Solitaire", "/saves/b.tzs"));
    EXPECT_FALSE(backend.RunningWindows()[0].restored);
    EXPECT_TRUE(backend.RunningWindows()[1].restored);
    EXPECT_TRUE(backend.RunningWindows()[1].foreground);
    // The earlier call with an empty path brought the window forward without handing it a file, so
    // one path is listed.
    EXPECT_EQ(backend.RunningWindows()[1].filesHanded, std::vector<std::string>{"/saves/b.tzs"});
}

TEST(HeadlessBackend, WorkAreaIsTheScreenLessItsPanelOrElseTheWholeScreen) {
    ProgramModule resources{std::span<const EmbeddedResource>{}};
    HeadlessBackend backend;
    Ui ui(backend, resources);
    const Rect panelled = ui.GetWorkArea();
    // The default screen has a 24-pixel panel along the top, and the work area starts below it.
    EXPECT_EQ(panelled.top, 24);
    EXPECT_EQ(panelled.bottom, ui.GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(panelled.right - panelled.left, ui.GetSystemMetrics(SM_CXSCREEN));

    backend.SetScreen({800, 600, 19, 19, 3, {}});  // a backend that knows no panels
    const Rect whole = ui.GetWorkArea();
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.top, 0);
    EXPECT_EQ(whole.right, 800);
    EXPECT_EQ(whole.bottom, 600);
}

TEST(HeadlessBackend, MainLoopReturnsTheQuitCodeAndStopsWhenNothingCanCome) {
    ProgramModule resources{std::span<const EmbeddedResource>{}};  // a program with no resources
    HeadlessBackend backend;
    Ui ui(backend, resources);
    ui.PostQuitMessage(3);
    // The quit was posted before the loop began and is still found. This call also uses it up, so
    // the next one starts with nothing queued.
    EXPECT_EQ(ui.RunMessageLoop(nullptr, nullptr), 3);
    EXPECT_EQ(ui.RunMessageLoop(nullptr, nullptr), -1);  // nothing scripted: no hang
}

}  // namespace

TEST(HeadlessBackend, WaitingOnAfterABoxWasAnsweredIsAFailure) {
    HeadlessBackend backend;
    ProgramModule none{std::span<const EmbeddedResource>{}};
    Ui ui{backend, none};
    backend.AnswerMessageBox(IDOK);
    // The test holds the answer itself, in place of the call that would normally wait on it.
    // Whether somebody still holds it is what separates the last two waits below.
    auto answer = std::make_shared<ModalAnswer<int32_t>>();
    backend.OpenMessageBox(MessageBoxRequest{nullptr, "Сообщение", "Error", MB_OK}, answer);
    ASSERT_TRUE(backend.WaitForEvents(std::nullopt));  // the OK
    ASSERT_TRUE(answer->done);
    EXPECT_TRUE(backend.Failures().empty());
    // A loop that still holds the answer and waits again would wait for the user's next move.
    EXPECT_FALSE(backend.WaitForEvents(std::nullopt));
    ASSERT_EQ(backend.Failures().size(), 1u);
    // Once the call that opened the box has returned, waiting is the ordinary end of input.
    answer.reset();
    EXPECT_FALSE(backend.WaitForEvents(std::nullopt));
    // The same wait adds no second entry now that the answer has been let go.
    EXPECT_EQ(backend.Failures().size(), 1u);
}

TEST_F(HeadlessBackendDemo, WithoutAWindowManagerAMaximisedWindowKeepsItsSizeAndSaysSo) {
    backend.RunWithoutWindowManager();
    // Gives the window a known rectangle within its tracking limits. The sizes are cleared
    // afterwards, so those checked below come from the maximising alone.
    ui.MoveWindow(demo.window(), 100, 100, 640, 480, false);
    demo.sizes.clear();
    ui.ShowWindow(demo.window(), SW_SHOWMAXIMIZED);
    // The state says maximised even though the rectangle stays as it was, so the state alone does
    // not tell the size.
    EXPECT_EQ(demo.window()->showCmd, SW_SHOWMAXIMIZED);
    const Rect r = ui.GetWindowRect(demo.window());
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right - r.left, 640);
    ASSERT_FALSE(demo.sizes.empty());
    EXPECT_EQ(demo.sizes.back().cx, demo.window()->ClientWidth());  // the last size told is the real one
    EXPECT_EQ(demo.sizes.back().cy, demo.window()->ClientHeight());
    ExpectNoFailures();
}
