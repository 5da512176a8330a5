// The window layer on Qt 6: the main window, timers, dialogs and boxes,
// sound and the running copy, behind Desktop. A QApplication must exist
// before it is made and outlive it; the modeless dialogs it opens go before it.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/module/module.h"
#include "platform/ui/desktop.h"

class EndSignals;
class MainWindow;
class RunningCopyLink;
class SoundPlayer;

class QtDesktop final : public Desktop {
public:
    // program: where the dialogs' icons and pictures are found; it outlives
    // the desktop. soundModule: the sound module's file; none, no sound.
    explicit QtDesktop(const Module& program, std::filesystem::path soundModule = {});
    ~QtDesktop() override;
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    // Null until CreateMainWindow.
    MainWindow* mainWindow() const { return window_.get(); }

    ScreenInfo Screen() override;

    bool CreateMainWindow(const MainWindowDescription& description, DesktopEvents& events) override;
    void ShowMainWindow() override;
    Size BoardSize() override;
    int32_t BoardDpi() override;
    void UpdateBoard(const Rect& area) override;
    void SetBoardAccessible(AccessibleParts parts) override;
    void SetBoardText(const std::string& text) override;
    Placement MainWindowPlacement() override;
    void PlaceMainWindow(const Placement& placement) override;
    void SetFullScreen(bool on) override;
    void ShowToolbar(bool shown) override;
    void ShowStatusBar(bool shown) override;
    void SetStatusText(int32_t part, const std::string& text) override;
    int32_t StatusTextWidth(std::string_view text) override;
    void EnableCommand(uint16_t command, bool enabled) override;
    void CheckMenuItem(uint16_t command, bool checked) override;
    bool CommandEnabled(uint16_t command) const override;
    bool MenuItemChecked(uint16_t command) const override;
    void PressToolbarButton(uint16_t command, bool pressed) override;
    void SetBusy(bool busy) override;

    void StartTimer(int32_t id, int32_t periodMs) override;
    void StopTimer(int32_t id) override;
    bool TimerRunning(int32_t id) const override;
    LocalDate Today() override;
    std::string FormatShortDate(const LocalDate& date) override;

    int32_t RunDialog(const DialogTemplate& dialog, const DialogHandler& handler) override;
    std::unique_ptr<ModelessDialog> OpenModeless(const DialogTemplate& dialog) override;
    int32_t MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
    std::optional<std::string> OpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileName(const FileDialogRequest& request) override;
    std::string DocumentsFolder() override;
    std::optional<ColorDialogResult> ChooseColor(const ColorDialogRequest& request) override;

    void RunInBackground(std::function<void()> work, std::function<void()> done) override;

    bool PlaySound(std::span<const uint8_t> wave) override;
    void StopSound() override;
    bool ActivateRunningCopy(std::string_view windowClass, std::string_view fileToOpen) override;

    int32_t Run() override;
    void Quit(int32_t code) override;

private:
    void LayOutHidden();
    // Runs a modal dialog or box; a file handed over meanwhile waits for the
    // last one to close. Once the program is asked to end, none opens and
    // the answer is Escape's.
    template <class Modal>
    auto RunModal(Modal&& modal);
    // The files handed over, to the program once no modal dialog or box is open.
    void DeliverHandedOver();
    void FollowBusy();
    void Restore(const std::string& fileToOpen);
    void EndRequested();
    // The end asked for, to the program once no modal dialog or box is open and the loop runs.
    void DeliverEnd();

    const Module& program_;
    DesktopEvents* events_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    std::map<int32_t, std::unique_ptr<QTimer>> timers_;
    int modal_ = 0;
    std::vector<std::string> handedOver_;
    QObject context_;      // what queued deliveries hang on, so none outlives the desktop
    QThreadPool workers_;  // waited for before the context goes
    QEventLoop* loop_ = nullptr;
    std::optional<int32_t> quitCode_;
    bool busy_ = false;
    bool waitShown_ = false;
    std::filesystem::path soundModule_;
    bool soundLoaded_ = false;
    std::unique_ptr<SoundPlayer> sound_;  // loaded at the first sound: Qt Multimedia is slow to wake
    std::unique_ptr<RunningCopyLink> runningCopy_;
    std::unique_ptr<EndSignals> endSignals_;
    bool ending_ = false;
    bool endDelivered_ = false;
};
