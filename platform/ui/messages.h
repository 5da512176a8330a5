// Message numbers the program handles, with their Win32 values, and the
// records some of them point to through lParam.
#pragma once

#include <cstdint>

#include "platform/ui/win_types.h"

class Window;

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_DISPLAYCHANGE = 0x007E;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_APP = 0x8000;
// Not a Windows message: a later start handed this running copy a file to
// open. wParam names the path for Ui::TakeFileToOpen.
constexpr uint32_t WM_OPENFILE = WM_APP + 1;

// wParam of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// The high word of WM_COMMAND's wParam: 0 from a menu, 1 from an accelerator;
// a control sends its notification code there.
constexpr uint16_t BN_CLICKED = 0;
constexpr uint16_t EN_CHANGE = 0x0300;

// Mouse-message wParam bits.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// WM_NOTIFY: lParam points to a record that starts with this header.
struct NMHDR {
    Window* hwndFrom = nullptr;
    uintptr_t idFrom = 0;  // for a toolbar tooltip: the button's command id
    int32_t code = 0;
};

constexpr int32_t TTN_NEEDTEXTA = -520;

// The tooltip's request: the window sets lpszText (a text that outlives the
// call, such as a literal) or writes into szText and points lpszText at it.
// Texts are UTF-8.
struct NMTTDISPINFOA {
    NMHDR hdr;
    const char* lpszText = nullptr;
    char szText[80] = {};
    uint32_t uFlags = 0;
    LPARAM lParam = 0;
};

// WM_GETMINMAXINFO: lParam points here; the window changes what it wants
// and leaves the rest. Sizes are of the whole window, frame included.
struct MINMAXINFO {
    Point ptReserved;
    Point ptMaxSize;
    Point ptMaxPosition;
    Point ptMinTrackSize;
    Point ptMaxTrackSize;
};
