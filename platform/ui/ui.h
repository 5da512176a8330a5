// The window services the program calls, with their Win32 meaning, kept in
// memory by shared code over one Backend. One Ui per program run (or per
// test); it owns every window it creates.
//
// Messages: posted messages come first, then WM_PAINT for a window with an
// invalid area, then WM_TIMER for a due timer, as Windows orders them.
// A quit message ends GetMessage and every modal loop on its way out.
//
// The members are kept in three files: ui_messages.cpp (messages, loops,
// timers), ui_dialogs.cpp (dialogs and their controls) and ui.cpp (the rest).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/module/module.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/backend.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

struct PaintStruct {
    DrawingContext* hdc = nullptr;
    bool fErase = false;  // true when WM_ERASEBKGND was not handled
    Rect rcPaint;
};

class Ui {
public:
    Ui(Backend& backend, const Module& program);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Backend& backend() { return backend_; }
    const Module& program() const { return program_; }

    // --- Classes and windows -------------------------------------------

    // False for an empty or already registered name.
    bool RegisterClass(WindowClass windowClass);

    // A top-level window of a registered class; x, y, width, height are its
    // window rectangle. Sends WM_CREATE (and WM_SIZE for the client size);
    // a procedure that answers WM_CREATE with -1 gets no window (null).
    // Hidden until ShowWindow unless the style has WS_VISIBLE.
    Window* CreateWindow(const std::string& className, std::string title, uint32_t style, int32_t x, int32_t y,
                         int32_t width, int32_t height, Window* parent, std::optional<Menu> menu);

    // Sends WM_DESTROY, destroys its bars and owned dialogs, drops its
    // posted messages, timers and capture. False for no window.
    bool DestroyWindow(Window* window);
    bool IsWindow(const Window* window) const;

    // Returns whether the window was visible before.
    bool ShowWindow(Window* window, int32_t showCmd);
    // Moves and sizes a top-level window within its tracking limits
    // (WM_GETMINMAXINFO); sends WM_MOVE and WM_SIZE as they change.
    bool MoveWindow(Window* window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
    // SetWindowLong(GWL_STYLE): the previous style; the frame follows the new one.
    uint32_t SetWindowStyle(Window* window, uint32_t style);
    bool SetWindowText(Window* window, std::string text);
    std::string GetWindowText(const Window* window) const;

    std::optional<WindowPlacement> GetWindowPlacement(const Window* window) const;
    bool SetWindowPlacement(Window* window, const WindowPlacement& placement);
    Rect GetWindowRect(const Window* window) const;  // screen coordinates
    // (0, 0, width, height); a top-level window's in device pixels, as are its
    // WM_SIZE, mouse messages, painting and drawing.
    Rect GetClientRect(const Window* window) const;
    // Device pixels per 96 screen pixels in the client area (96 for no window).
    int32_t GetDpiForWindow(const Window* window) const;
    // Between screen pixels and the client's device pixels; unchanged for no window.
    Point ScreenToClient(const Window* window, Point screen) const;
    Point ClientToScreen(const Window* window, Point client) const;
    // The limits the window's procedure gives through WM_GETMINMAXINFO,
    // starting from the screen's size; a backend applies them to dragging.
    MINMAXINFO GetTrackingLimits(Window* window);

    int32_t GetSystemMetrics(int32_t index);
    // SystemParametersInfo(SPI_GETWORKAREA): where windows may go without
    // covering the desktop's panels, in screen coordinates.
    Rect GetWorkArea();
    // Every screen's work area, the primary's first.
    std::vector<Rect> GetWorkAreas();
    // Repaints all of our top-level windows with erasing; the rest of the
    // desktop is not ours to repaint, so that part does nothing.
    void InvalidateAllWindows();

    // --- Painting ------------------------------------------------------

    // rect null: the whole client area.
    bool InvalidateRect(Window* window, const Rect* rect, bool erase);
    bool ValidateRect(Window* window, const Rect* rect);
    // Sends WM_PAINT at once when something is invalid.
    bool UpdateWindow(Window* window);
    // Sends WM_ERASEBKGND first when erasing was asked, then validates.
    DrawingContext* BeginPaint(Window* window, PaintStruct& paint);
    bool EndPaint(Window* window, const PaintStruct& paint);
    // The window's own drawing context (one per window, as with CS_OWNDC).
    DrawingContext* GetDC(Window* window);
    // Shows what was drawn; the context stays the window's.
    bool ReleaseDC(Window* window, DrawingContext* dc);

    // --- Messages ------------------------------------------------------

    LRESULT SendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
    bool PostMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
    void PostQuitMessage(int32_t exitCode);
    // Waits for the next message; false for the quit message (its code in wParam).
    bool GetMessage(Msg& msg);
    // Takes the next message if there is one, without waiting.
    bool PeekMessage(Msg& msg);
    // A posted message, the quit request or a paint is waiting: a backend's
    // wait ends when code run from its own events put one there.
    bool HasMessageReady() const;
    // Shift, Ctrl or Alt (VK_SHIFT, VK_CONTROL, VK_MENU) as they were when the
    // key message last taken from the queue was made: negative while down.
    int16_t GetKeyState(uint16_t virtualKey) const;
    // A key message that the table turns into a command: WM_COMMAND with
    // MAKEWPARAM(id, 1) is sent to the window and true returned. A command
    // whose menu item is grayed or disabled is swallowed without being sent.
    bool TranslateAccelerator(Window* window, const AcceleratorTable& table, const Msg& msg);
    // Posts WM_CHAR (WM_SYSCHAR with Alt) for a key message that types a character.
    bool TranslateMessage(const Msg& msg);
    LRESULT DispatchMessage(const Msg& msg);
    // Closing destroys, erasing fills with the class brush, painting
    // validates; the rest answers 0.
    LRESULT DefWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

    // The program's main loop: accelerators for the window, then translate
    // and dispatch. Returns the quit code.
    int32_t RunMessageLoop(Window* acceleratorWindow, const AcceleratorTable* table);
    // A nested loop that dispatches until done() holds or a quit arrives
    // (the quit is posted again for the loop outside). False on quit or
    // when the backend can deliver nothing more.
    bool RunModalLoop(const std::function<bool()>& done);

    // --- Timers and capture --------------------------------------------

    // The id, or 0 when there is no such window or the id is 0. Setting an
    // existing id again restarts it with the new period.
    uintptr_t SetTimer(Window* window, uintptr_t id, uint32_t periodMs);
    bool KillTimer(Window* window, uintptr_t id);
    bool HasTimer(const Window* window, uintptr_t id) const { return queue_.HasTimer(window, id); }

    Window* SetCapture(Window* window);  // the previous capture
    bool ReleaseCapture();
    Window* GetCapture() const { return capture_; }

    // --- Menus ---------------------------------------------------------

    Menu* GetMenu(Window* window);
    uint32_t EnableMenuItem(Window* window, uint16_t id, uint32_t flags);
    uint32_t CheckMenuItem(Window* window, uint16_t id, uint32_t flags);

    // --- Toolbar and status bar ----------------------------------------

    // Child bars of a top-level window, laid at its top and bottom edge
    // across its width; each lays itself out again on WM_SIZE sent to it.
    Window* CreateToolbar(Window* parent, uint16_t controlId, uint32_t style, Picture strip, int32_t imageCount,
                          std::span<const ToolbarButton> buttons, int32_t imageWidth, int32_t imageHeight);
    bool ToolbarEnableButton(Window* toolbar, uint16_t command, bool enable);
    bool ToolbarCheckButton(Window* toolbar, uint16_t command, bool check);
    Window* CreateStatusBar(Window* parent, uint16_t controlId, uint32_t style, std::string text);
    bool StatusSetParts(Window* statusBar, std::span<const int32_t> rightEdges);
    bool StatusSetText(Window* statusBar, int32_t part, std::string text, uint32_t style);
    Size MeasureText(FontRole font, std::string_view text);

    // --- Dialogs -------------------------------------------------------

    // Modal: WM_INITDIALOG, then a nested loop until EndDialog; the result.
    // -1 when the template is missing or broken. Escape and the close box
    // arrive as WM_COMMAND IDCANCEL; Enter as the default button's id.
    intptr_t DialogBox(const ResourceKey& templateName, Window* owner, DialogProc procedure);
    intptr_t DialogBoxIndirect(const DialogTemplate& dialog, Window* owner, DialogProc procedure);
    // Modeless: shown at once, closed with DestroyWindow. Null on failure.
    Window* CreateDialog(const ResourceKey& templateName, Window* owner, DialogProc procedure);
    Window* CreateDialogIndirect(const DialogTemplate& dialog, Window* owner, DialogProc procedure);
    bool EndDialog(Window* dialog, intptr_t result);

    // Control operations; false, empty or -1 for a missing control.
    bool SetDlgItemText(Window* dialog, int32_t id, std::string text);
    std::string GetDlgItemText(const Window* dialog, int32_t id) const;
    bool CheckDlgButton(Window* dialog, int32_t id, uint32_t state);
    uint32_t IsDlgButtonChecked(const Window* dialog, int32_t id) const;
    bool SetProgressRange(Window* dialog, int32_t id, int32_t low, int32_t high);
    bool SetProgressStep(Window* dialog, int32_t id, int32_t step);
    bool SetProgressPos(Window* dialog, int32_t id, int32_t position);
    bool StepProgress(Window* dialog, int32_t id);  // wraps to low past high, as Windows does
    int32_t ListInsertColumn(Window* dialog, int32_t id, int32_t index, std::string text, int32_t width,
                             int32_t format);
    int32_t ListInsertItem(Window* dialog, int32_t id, int32_t index, std::string text, int32_t image);
    bool ListSetItemText(Window* dialog, int32_t id, int32_t item, int32_t subItem, std::string text);
    bool ListDeleteAllItems(Window* dialog, int32_t id);
    bool ListSetImageList(Window* dialog, int32_t id, ImageList images);
    int32_t ControlClientWidth(Window* dialog, int32_t id);
    Size MeasureControlText(Window* dialog, int32_t id, std::string_view text);

    // --- Boxes and common dialogs (modal; timers go on meanwhile) ------

    // IDOK or IDCANCEL; 0 when a quit interrupted it.
    int32_t MessageBox(Window* owner, std::string text, std::string caption, uint32_t flags);
    std::optional<std::string> GetOpenFileName(Window* owner, const FileDialogRequest& request);
    std::optional<std::string> GetSaveFileName(Window* owner, const FileDialogRequest& request);
    std::optional<ColorDialogResult> ChooseColor(Window* owner, const ColorDialogRequest& request);

    // --- Cursor, sound, date, the running copy -------------------------

    int32_t SetCursor(int32_t cursorId);  // the previous one
    // Stops the playing sound, then plays this one; false (silence) for
    // bytes that are not a playable WAVE.
    bool PlaySound(std::span<const uint8_t> wave);
    bool PlaySoundResource(std::string_view name);  // a "WAVE" resource of the program
    void StopSound();
    LocalDate Today();
    std::string FormatShortDate(const LocalDate& date);
    bool ActivateRunningCopy(std::string_view className, std::string_view title, std::string_view fileToOpen = {});

    // --- Accessibility ------------------------------------------------

    // The parts of a top-level window's surface a screen reader is told of;
    // the backend hears of them only when they changed.
    void SetAccessibleParts(Window* window, AccessibleParts parts);

    // --- Input, from the backend ----------------------------------------

    // WM_KEYDOWN or WM_SYSKEYDOWN; character is what the key types, or 0.
    // Keys for a dialog: Escape sends IDCANCEL, Enter the default button.
    void OnUserKey(Window* window, uint32_t message, uint16_t virtualKey, uint32_t character, KeyModifiers modifiers);
    // Mouse messages in client coordinates (to the capture window, if any).
    void OnUserMouse(Window* window, uint32_t message, Point client, WPARAM keys);
    // The window manager moved or sized a top-level window, or changed
    // its show state (SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED).
    void OnUserMove(Window* window, Point topLeft);
    void OnUserResize(Window* window, int32_t showCmd, Rect windowRect);
    // The window went to a screen of another pixel density: WM_DPICHANGED,
    // then the client area in the new device pixels, repainted, with WM_SIZE.
    void OnUserDpiChange(Window* window, int32_t dpi);
    // The close box: WM_CLOSE for a window, IDCANCEL for a dialog.
    void OnUserClose(Window* window);
    void OnUserMenuCommand(Window* window, uint16_t id);
    // A click on a toolbar button: check buttons flip, the command goes to the parent.
    void OnUserToolbarClick(Window* toolbar, uint16_t command);
    // The tooltip of a button, asked from the parent through WM_NOTIFY.
    std::string ToolTipText(Window* toolbar, uint16_t command);
    void OnUserDialogButton(Window* dialog, int32_t id);                     // push button or check box click
    void OnUserTypeText(Window* dialog, int32_t id, std::string_view text);  // replaces the field's text
    void OnDisplayChange();  // WM_DISPLAYCHANGE to every top-level window
    // A later start asked for a file to be opened: WM_OPENFILE is posted to
    // the window. Modal loops hold it back until the last of them ends, so
    // no box or dialog sees the program's state change under it.
    void OnUserOpenFile(Window* window, std::string path);
    // The path a WM_OPENFILE names, once; nothing for an id already taken.
    std::optional<std::string> TakeFileToOpen(WPARAM id);

    // --- For backends and tests ------------------------------------------

    std::vector<Window*> Windows() const;  // live windows, in creation order
    const WindowClass* FindClass(std::string_view name) const;
    Window* FindWindow(std::string_view className, std::string_view title) const;
    int32_t Cursor() const { return cursor_; }
    bool HasPendingMessages() const { return queue_.HasPosted(); }

private:
    Window* NewWindow(WindowParts parts);
    // The window itself when it is one of ours and not destroyed.
    Window* Live(const Window* window) const;
    // The control with the id in a live dialog; with a kind, only one of that kind.
    Control* DialogControl(const Window* dialog, int32_t id, std::optional<ControlClass> kind = std::nullopt) const;
    void Notify(Window& window, WindowChange change);
    // Tells the backend what the window's own context drew since last time.
    void ReportDrawing(Window& window);
    void ApplyWindowRect(Window& window, const Rect& windowRect, bool repaint);
    void ResizeSurface(Window& window);
    void LayOutBars(Window& parent);
    void LayOutBar(Window& bar);
    Rect ClampToTracking(Window& window, Rect rect);
    Window* PrepareDialog(const DialogTemplate& dialog, Window* owner, DialogProc procedure, bool modal);
    Rect PlaceDialog(const DialogTemplate& dialog, Window* owner, Size client, const FrameInsets& frame);
    LRESULT CallProcedure(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
    // False at once when stop() holds, even with messages waiting; a wait
    // gives up as soon as stop() holds after it.
    bool NextMessage(Msg& msg, bool wait, const std::function<bool()>& stop = {});
    std::optional<Msg> PaintMessage() const;
    void Reap();
    template <class T>
    bool WaitForAnswer(const std::shared_ptr<ModalAnswer<T>>& answer);

    Backend& backend_;
    const Module& program_;
    std::vector<std::unique_ptr<WindowClass>> classes_;
    std::vector<std::unique_ptr<Window>> windows_;
    MessageQueue queue_;
    Window* capture_ = nullptr;
    int32_t cursor_ = IDC_ARROW;
    int dispatchDepth_ = 0;
    KeyModifiers keyState_;
    int modalDepth_ = 0;
    std::vector<Msg> heldBack_;  // by modal loops, for the main loop
    std::map<WPARAM, std::string> filesToOpen_;
    WPARAM lastFileId_ = 0;
};
