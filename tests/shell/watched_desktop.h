// The headless desktop with the program's events watched on their way in,
// for a whole run where the test cannot reach the program's own parts: how
// often the board was told of a new size before and after the window showed.
#pragma once

#include "tests/headless/headless_desktop.h"

// Stands between the program and a headless desktop and counts the board's resizes as they pass.
// The program calls it as its Desktop, and those calls go on to the inner desktop unchanged. In
// CreateMainWindow it keeps the program's event receiver and gives the inner desktop itself
// instead, so events travel from the inner desktop through this object to the program.
// CreateMainWindow must therefore run before any event arrives. ShowMainWindow sets the flag that
// decides which of the two counters a resize goes to.
class WatchedDesktop final : public Desktop, private DesktopEvents {
public:
    // Keeps a reference and no copy, so the inner desktop must outlive this object; a test can go
    // on scripting and reading that same desktop directly.
    explicit WatchedDesktop(HeadlessDesktop& inner) : inner_(inner) {}

    // Resizes that arrive before ShowMainWindow is called, for example while the window is being
    // created.
    int resizesBeforeShown = 0;
    // Resizes from the call of ShowMainWindow onwards, including those raised while the window is
    // being shown.
    int resizesAfterShown = 0;

    // --- Desktop: the headless one's, with the events passed through this ---
    ScreenInfo Screen() override { return inner_.Screen(); }
    bool CreateMainWindow(const MainWindowDescription& description, DesktopEvents& events) override {
        // Stored before the inner call, because an event raised during creation is already
        // forwarded through this pointer.
        program_ = &events;
        // Passing this object in place of the program's receiver is what brings the events here.
        // The conversion works inside the class although DesktopEvents is a private base, which
        // keeps outside code from calling the event methods on it.
        return inner_.CreateMainWindow(description, *this);
    }
    void ShowMainWindow() override {
        // Set before the inner call, so that a resize raised by the showing itself counts as after
        // it. With the two lines swapped it would be counted as before.
        shown_ = true;
        inner_.ShowMainWindow();
    }
    Size BoardSize() override { return inner_.BoardSize(); }
    int32_t BoardDpi() override { return inner_.BoardDpi(); }
    void UpdateBoard(const Rect& area) override { inner_.UpdateBoard(area); }
    // The parts arrive by value and are moved on, which spares a second copy of the list.
    void SetBoardAccessible(AccessibleParts parts) override { inner_.SetBoardAccessible(std::move(parts)); }
    void SetBoardText(const std::string& text) override { inner_.SetBoardText(text); }
    Placement MainWindowPlacement() override { return inner_.MainWindowPlacement(); }
    void PlaceMainWindow(const Placement& placement) override { inner_.PlaceMainWindow(placement); }
    void SetFullScreen(bool on) override { inner_.SetFullScreen(on); }
    void ShowToolbar(bool shown) override { inner_.ShowToolbar(shown); }
    void ShowStatusBar(bool shown) override { inner_.ShowStatusBar(shown); }
    void SetStatusText(int32_t part, const std::string& text) override { inner_.SetStatusText(part, text); }
    int32_t StatusTextWidth(std::string_view text) override { return inner_.StatusTextWidth(text); }
    void EnableCommand(uint16_t command, bool enabled) override { inner_.EnableCommand(command, enabled); }
    void CheckMenuItem(uint16_t command, bool checked) override { inner_.CheckMenuItem(command, checked); }
    bool CommandEnabled(uint16_t command) const override { return inner_.CommandEnabled(command); }
    bool MenuItemChecked(uint16_t command) const override { return inner_.MenuItemChecked(command); }
    void PressToolbarButton(uint16_t command, bool pressed) override { inner_.PressToolbarButton(command, pressed); }
    void SetBusy(bool busy) override { inner_.SetBusy(busy); }
    void StartTimer(int32_t id, int32_t periodMs) override { inner_.StartTimer(id, periodMs); }
    void StopTimer(int32_t id) override { inner_.StopTimer(id); }
    bool TimerRunning(int32_t id) const override { return inner_.TimerRunning(id); }
    LocalDate Today() override { return inner_.Today(); }
    std::string FormatShortDate(const LocalDate& date) override { return inner_.FormatShortDate(date); }
    // The handler goes to the inner desktop as it is, so what happens inside a dialog does not
    // pass through the event methods below.
    int32_t RunDialog(const DialogTemplate& dialog, const DialogHandler& handler) override {
        return inner_.RunDialog(dialog, handler);
    }
    std::unique_ptr<ModelessDialog> OpenModeless(const DialogTemplate& dialog) override {
        return inner_.OpenModeless(dialog);
    }
    int32_t MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override {
        return inner_.MessageBox(text, caption, flags);
    }
    std::optional<std::string> OpenFileName(const FileDialogRequest& request) override {
        return inner_.OpenFileName(request);
    }
    std::optional<std::string> SaveFileName(const FileDialogRequest& request) override {
        return inner_.SaveFileName(request);
    }
    std::string DocumentsFolder() override { return inner_.DocumentsFolder(); }
    std::optional<ColorDialogResult> ChooseColor(const ColorDialogRequest& request) override {
        return inner_.ChooseColor(request);
    }
    void RunInBackground(std::function<void()> work, std::function<void()> done) override {
        // Both functions are handed over to the inner desktop, which decides when they run;
        // nothing of them is kept here.
        inner_.RunInBackground(std::move(work), std::move(done));
    }
    bool PlaySound(std::span<const uint8_t> wave) override { return inner_.PlaySound(wave); }
    void StopSound() override { inner_.StopSound(); }
    bool ActivateRunningCopy(std::string_view windowClass, std::string_view fileToOpen) override {
        return inner_.ActivateRunningCopy(windowClass, fileToOpen);
    }
    // The program's events during the run come back through the private methods below, since the
    // inner desktop knows this object as the receiver.
    int32_t Run() override { return inner_.Run(); }
    void Quit(int32_t code) override { inner_.Quit(code); }

private:
    // --- DesktopEvents: the program's, counted ---
    void OnCommand(uint16_t command) override { program_->OnCommand(command); }
    // The band is passed by reference, so the program paints straight into the picture the inner
    // desktop supplied.
    void OnPaintBoard(Picture& band, Point origin, const Rect& area) override {
        program_->OnPaintBoard(band, origin, area);
    }
    void OnBoardMouse(const BoardMouse& mouse) override { program_->OnBoardMouse(mouse); }
    // The program's answer has to go back to the inner desktop, or it would act differently with
    // the watcher in between.
    bool OnBoardKey(const BoardKey& key) override { return program_->OnBoardKey(key); }
    void OnBoardResized() override {
        // The conditional yields the chosen counter itself, not its value, so the increment lands
        // in the field. One resize during creation and two after showing give 1 and 2. It counts
        // before forwarding, so the figure is already right while the program handles the event.
        ++(shown_ ? resizesAfterShown : resizesBeforeShown);
        program_->OnBoardResized();
    }
    void OnPlacementChanged(const Placement& placement) override { program_->OnPlacementChanged(placement); }
    void OnTimer(int32_t id) override { program_->OnTimer(id); }
    void OnCloseRequested() override { program_->OnCloseRequested(); }
    void OnFileHandedOver(const std::string& path) override { program_->OnFileHandedOver(path); }
    std::string ToolTipFor(uint16_t command) override { return program_->ToolTipFor(command); }

    HeadlessDesktop& inner_;
    // Null until CreateMainWindow; the event methods use it without a check.
    DesktopEvents* program_ = nullptr;
    // Goes from false to true once and is not reset, so a later resize keeps counting as after
    // showing.
    bool shown_ = false;
};
