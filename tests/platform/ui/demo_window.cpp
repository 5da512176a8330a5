/*
 * Builds a main window with a menu, status bar and toolbar from text templates, and logs what
 * happens to it in public fields. The constructor registers a window class whose procedure is a
 * lambda into the object, then creates the window, the bars and at last shows it. From then on
 * messages arrive in Procedure, which records them and passes commands to OnCommand. Some commands
 * open a dialog or message box and block there until it is answered, leaving the answer in a field
 * for the caller to read.
 */
#include "tests/platform/ui/demo_window.h"

#include <cstdlib>

#include "platform/gdi/draw.h"
#include "platform/ui/template_parser.h"

// The opening comment line is part of the template, so the parser has to skip it. Command 108
// starts grayed and must be enabled before it can be chosen.
const char* const kDemoMenuTemplate = R"(// the demonstration's menu
MENU
BEGIN
  POPUP "&Игра"
  BEGIN
    MENUITEM "Новая\tF2", 100
    MENUITEM "Выбрать номер...\tCtrl+F2", 102
    MENUITEM SEPARATOR
    MENUITEM "Загрузить...\tCtrl+L", 103
    MENUITEM "Демо-режим", 105
  END
  POPUP "&Помощь"
  BEGIN
    MENUITEM "Вернуть ход\tBackspace", 108, GRAYED
    MENUITEM "Подсказка\t?", 109
    MENUITEM "Спросить", 117
    POPUP "&Фон"
    BEGIN
      MENUITEM "По умолчанию", 40004
    END
  END
  POPUP "&?"
  BEGIN
    MENUITEM "&О программе\tF1", 116
  END
END
)";

// Without VIRTKEY an entry matches the typed character, so "?" works wherever the layout puts it.
// The VIRTKEY entries match the key, and CONTROL separates Ctrl+F2 (102) from plain F2 (100).
const char* const kDemoAcceleratorTemplate = R"(ACCELERATORS
BEGIN
  "?", 109, NOINVERT
  "L", 103, VIRTKEY, CONTROL, NOINVERT
  VK_BACK, 108, VIRTKEY, NOINVERT
  VK_F1, 116, VIRTKEY, NOINVERT
  VK_F2, 100, VIRTKEY, NOINVERT
  VK_F2, 102, VIRTKEY, CONTROL, NOINVERT
END
)";

// Buttons 1 and 2 are IDOK and IDCANCEL, the values OnCommand tests for, and 131 is the field it
// reads.
const char* const kDemoNumberDialogTemplate = R"(DIALOG 0, 0, 117, 65
STYLE DS_CENTER | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Выбрать игру"
FONT 8, "Helv"
BEGIN
  GROUPBOX      -1, "", 5, 0, 105, 40
  LTEXT         -1, "Введите номер игры", 10, 10, 95, 8
  EDITTEXT      131, "", 10, 20, 95, 12, ES_NUMBER | ES_AUTOHSCROLL
  DEFPUSHBUTTON 1, "&Ok", 5, 45, 40, 14
  PUSHBUTTON    2, "Отмена", 70, 45, 40, 14
END
)";

const char* const kDemoStubbornDialogTemplate = R"(DIALOG 60, 35, 282, 121
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "О программе"
FONT 8, "Helv"
BEGIN
  DEFPUSHBUTTON 1, "&Ok", 117, 100, 48, 14
  EDITTEXT      1006, "", 105, 5, 170, 85, ES_MULTILINE | ES_READONLY | WS_VSCROLL
END
)";

namespace {

// A menu template that does not parse aborts the whole process, whereas a bad accelerator template
// just leaves the window null.
Menu MustMenu() {
    auto menu = ParseMenuTemplate(kDemoMenuTemplate);
    if (!menu.value) std::abort();
    return *menu.value;
}

}  // namespace

DemoWindow::DemoWindow(Ui& ui) : ui_(ui) {
    auto accelerators = ParseAcceleratorTemplate(kDemoAcceleratorTemplate);
    if (!accelerators.value) return;
    accelerators_ = *accelerators.value;
    WindowClass windowClass;
    windowClass.name = "Velmora Tanzuri";
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNCLIENT;
    // The lambda holds this object's address, so the object must outlive the window's messages,
    // and a copy would not receive them.
    windowClass.procedure = [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return Procedure(w, m, wp, lp); };
    windowClass.background = *StockBrush(GRAY_BRUSH);
    windowClass.cursor = IDC_ARROW;
    if (!ui_.RegisterClass(windowClass)) return;
    window_ = ui_.CreateWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire", WS_OVERLAPPEDWINDOW, 100, 100, 640, 480,
                               nullptr, MustMenu());
    if (!window_) return;
    statusBar_ = ui_.CreateStatusBar(window_, 10001, WS_CHILD | WS_VISIBLE, "");
    const int32_t first = ui_.MeasureText(FontRole::StatusBar, "Осталось фишек: 00000").cx;
    // The parts are given by their right edges, so the second is the first plus the width of its
    // own sample text.
    const int32_t edges[] = {first, first + ui_.MeasureText(FontRole::StatusBar, "000:000:").cx};
    ui_.StatusSetParts(statusBar_, edges);
    // Undo starts disabled, like its grayed menu item, and the sound button starts checked to
    // agree with soundOn.
    const ToolbarButton buttons[] = {
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
        {0, kDemoCommandNew, TBSTATE_ENABLED, TBSTYLE_BUTTON},
        {4, kDemoCommandHint, TBSTATE_ENABLED, TBSTYLE_CHECK},
        {5, kDemoCommandUndo, 0, TBSTYLE_BUTTON},
        {6, kDemoCommandSound, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK},
    };
    Picture strip = Picture::MakeColor(128, 15, 0x00FF00);
    toolbar_ = ui_.CreateToolbar(window_, 10002, WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS, std::move(strip),
                                 12, buttons, 16, 16);
    // Shown last, when both bars already exist.
    ui_.ShowWindow(window_, SW_SHOWNORMAL);
}

LRESULT DemoWindow::Procedure(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The low word is the command id. The high word differs between menu and accelerator, so
        // it has to be cut off.
        case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
        case WM_TIMER: timerTicks.push_back(wParam); return 0;
        case WM_OPENFILE:
            // wParam identifies a path held by the Ui. If there is none to take, nothing is
            // recorded.
            if (auto path = ui_.TakeFileToOpen(wParam)) filesOpened.push_back(std::move(*path));
            return 0;
        case WM_SIZE:
            sizes.push_back({LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam))});
            // The bars lay themselves out again on WM_SIZE. They are null until the constructor
            // has made them, so an earlier message is just logged.
            if (statusBar_) ui_.SendMessage(statusBar_, WM_SIZE, wParam, lParam);
            if (toolbar_) ui_.SendMessage(toolbar_, WM_SIZE, wParam, lParam);
            return 0;
        case WM_ERASEBKGND: paintEvents.push_back("erase"); return ui_.DefWindowProc(window, message, wParam, lParam);
        case WM_PAINT: {
            PaintStruct paint;
            DrawingContext* dc = ui_.BeginPaint(window, paint);
            // Logged after BeginPaint, which sends WM_ERASEBKGND when an erase is due, so the log
            // reads "erase", then "paint".
            paintEvents.push_back("paint");
            FillRect(*dc, kDemoPaintRect, Brush{kDemoPaintColor, false});
            ui_.EndPaint(window, paint);
            return 0;
        }
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kDemoMinWidth;
            // With a caption and menu of 19 pixels this is 19 + 6 * 19 + 345 = 478.
            info->ptMinTrackSize.y = ui_.GetSystemMetrics(SM_CYCAPTION) + 6 * ui_.GetSystemMetrics(SM_CYMENU) + 345;
            info->ptMaxTrackSize = {ui_.GetSystemMetrics(SM_CXSCREEN), ui_.GetSystemMetrics(SM_CYSCREEN)};
            return 0;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == TTN_NEEDTEXTA) {
                // NMHDR is the first member of NMTTDISPINFOA, so the same pointer serves for both
                // once the code is known.
                auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
                tooltipRequests.push_back(header->idFrom);
                if (header->idFrom == kDemoCommandNew) info->lpszText = "Новая игра";
                // The text follows soundOn at the moment of asking. lpszText just points to it, so
                // it must outlive this call, as a literal does.
                if (header->idFrom == kDemoCommandSound) info->lpszText = soundOn ? "Выключить звук" : "Включить звук";
            }
            return ui_.DefWindowProc(window, message, wParam, lParam);
        }
        // With the capture held, the button's release comes here even when the pointer has left
        // the client area.
        case WM_RBUTTONDOWN: ui_.SetCapture(window); return 0;
        case WM_RBUTTONUP: ui_.ReleaseCapture(); return 0;
        case WM_DESTROY:
            destroyed = true;
            ui_.PostQuitMessage(0);
            return 0;
        default: return ui_.DefWindowProc(window, message, wParam, lParam);
    }
}

// The id is logged before it is acted on, so a command that opens a box is on record while the box
// is still open.
void DemoWindow::OnCommand(uint16_t id) {
    commands.push_back(id);
    switch (id) {
        case kDemoCommandAskNumber: {
            auto dialog = ParseDialogTemplate(kDemoNumberDialogTemplate);
            lastDialogResult = ui_.DialogBoxIndirect(
                *dialog.value, window_, [this](Window* d, uint32_t m, WPARAM wp, LPARAM) -> intptr_t {
                    if (m == WM_INITDIALOG) return 1;
                    if (m != WM_COMMAND) return 0;
                    if (LOWORD(wp) == IDOK) {
                        // An empty field gives 0, while Cancel leaves numberEntered as it was, at
                        // first -1.
                        numberEntered = std::atoi(ui_.GetDlgItemText(d, 131).c_str());
                        ui_.EndDialog(d, 1);
                    } else if (LOWORD(wp) == IDCANCEL) {
                        ui_.EndDialog(d, 0);
                    }
                    return 1;
                });
            break;
        }
        case kDemoCommandAbout: {
            auto dialog = ParseDialogTemplate(kDemoStubbornDialogTemplate);
            lastDialogResult = ui_.DialogBoxIndirect(*dialog.value, window_,
                                                     [this](Window* d, uint32_t m, WPARAM wp, LPARAM) -> intptr_t {
                                                         if (m == WM_INITDIALOG) {
                                                             ui_.SetDlgItemText(d, 1006, "Velmora Tanzuri\r\n");
                                                             return 1;
                                                         }
                                                         // Only OK ends it; Escape and the close box (IDCANCEL) do
                                                         // nothing.
                                                         if (m == WM_COMMAND && LOWORD(wp) == IDOK) ui_.EndDialog(d, 1);
                                                         // IDCANCEL too is reported as handled, although
                                                         // nothing was done about it.
                                                         return m == WM_COMMAND;
                                                     });
            break;
        }
        case kDemoCommandAsk:
            lastMessageBoxResult =
                ui_.MessageBox(window_, "Очистить таблицу рекордов?", "", MB_ICONQUESTION | MB_OKCANCEL);
            break;
        // The toolbar button is not touched here, because a TBSTYLE_CHECK button flips its own
        // look when clicked.
        case kDemoCommandSound: soundOn = !soundOn; break;
        case kDemoCommandDemo: ui_.CheckMenuItem(window_, kDemoCommandDemo, MF_BYCOMMAND | MF_CHECKED); break;
        default: break;
    }
}
