// The real backend: shows the Ui's windows with Qt 6 Widgets, plays sounds
// with Qt Multimedia and feeds the user's input back into the Ui.
//
// A QApplication must exist before the backend is made and outlive it. The
// Ui's loops drive Qt: WaitForEvents runs Qt's event processing until input
// has reached the Ui, an open box has its answer, or the deadline passes.
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/qt/input_sink.h"

class DialogWidget;
class QMenuBar;
class RunningCopyLink;
class SoundOutput;
class StatusBarWidget;
class ToolbarWidget;
class TopWindowWidget;
class WindowWidget;

class QtBackend final : public Backend {
public:
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // --- What tests reach ---
    // The widget that shows a window: the frame of a top-level window, the
    // dialog, or the bar; null when the window has none.
    QWidget* WidgetFor(const Window* window) const;
    // The client area of a top-level window, showing its surface.
    QWidget* SurfaceFor(const Window* window) const;
    QMenuBar* MenuBarFor(const Window* window) const;
    // A dialog's controls, in the order of its template.
    std::vector<QWidget*> ControlWidgets(const Window* dialog) const;

    // --- Backend ---
    void Attach(Ui& ui) override;
    int64_t NowMs() override;
    bool WaitForEvents(std::optional<int64_t> deadlineMs) override;
    void WindowChanged(Window& window, WindowChange change) override;
    FrameInsets FrameFor(uint32_t style, bool hasMenu) override;
    int32_t BarHeight(WindowKind bar) override;
    ScreenInfo Screen() override;
    std::vector<Rect> OtherWorkAreas() override;
    Point CursorPosition() override;
    Size MeasureText(FontRole font, std::string_view text) override;
    FontMetrics DialogFont(const std::string& faceName, int32_t points) override;
    int32_t ControlClientWidth(const Control& control) override;
    void OpenMessageBox(const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer) override;
    void OpenFileDialog(Window* owner, const FileDialogRequest& request, bool save,
                        std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer) override;
    void OpenColorDialog(Window* owner, const ColorDialogRequest& request,
                         std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer) override;
    void ShowCursorShape(int32_t cursorId) override;
    void PlayWave(const WaveSound& sound) override;
    void StopSound() override;
    LocalDate Today() override;
    std::string FormatShortDate(const LocalDate& date) override;
    bool ActivateRunningCopy(std::string_view className, std::string_view title, std::string_view fileToOpen) override;

private:
    // The widget of a window as Qt owns it, and as the backend knows its kind.
    struct Shown {
        QPointer<QWidget> widget;
        std::variant<TopWindowWidget*, DialogWidget*, ToolbarWidget*, StatusBarWidget*> view;
    };

    // The mouse moved over one of our windows: a busy cursor gives way to
    // the class cursor, as Windows does when it asks the window again.
    void MouseMovedOverWindow();
    // The font a dialog template's face and size are shown in.
    QFont TemplateFont(const std::string& faceName, int32_t points) const;
    void CreateWidget(Window& window);
    template <class Bar>
    void AddBar(Window& window, Bar* bar);
    void DestroyWidget(Window& window);
    // The widget's view while Qt has not deleted it; null after.
    static WindowWidget* ViewOf(const Shown& shown);
    template <class Widget>
    Widget* Find(const Window* window) const;
    QWidget* OwnerWidget(const Window* owner) const;
    bool AnythingCanArrive() const;
    void RestoreRunningWindow(const std::string& className, const std::string& title, const std::string& fileToOpen,
                              bool& found);

    Ui* ui_ = nullptr;
    InputSink input_{[this] { MouseMovedOverWindow(); }};
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int openBoxes_ = 0;
    std::map<const Window*, Shown> widgets_;
    QFont statusFont_;
    int32_t menuBarHeight_ = 0;
    int32_t toolbarHeight_ = 0;
    int32_t statusBarHeight_ = 0;
    bool busyCursor_ = false;
    std::unique_ptr<SoundOutput> sound_;
    std::unique_ptr<RunningCopyLink> runningCopy_;
};
