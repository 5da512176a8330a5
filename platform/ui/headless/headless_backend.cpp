/*
 * Plays the user's part from a script. Opening a box or modal dialog takes the front queued answer
 * and pushes an entry on open_; WaitForEvents then runs one step of the innermost entry per call,
 * passing input to the Ui. When a box's steps are used up, its finish callback fills in the shared
 * answer; a dialog has to be ended by its own steps, or it is cancelled with a failure. Requests
 * are recorded for the test to read. Attach has to run before input is played, since ui_ is used
 * unchecked.
 */
#include "platform/ui/headless/headless_backend.h"

#include <cstdio>

#include "platform/ui/styles.h"
#include "platform/ui/ui.h"

namespace {

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a two-byte letter counts
// once and measures 6 px, not 12.
int32_t CodePoints(std::string_view text) {
    int32_t count = 0;
    for (char c : text)
        if ((uint8_t(c) & 0xC0) != 0x80) ++count;
    return count;
}

// True while the Ui still holds the answer, that is, while the call that
// opened the box has not returned.
template <class T>
std::function<bool()> Awaited(const std::shared_ptr<ModalAnswer<T>>& answer) {
    // Held weakly, so that watching the answer does not itself keep it alive and make the call
    // look unfinished for ever.
    return [held = std::weak_ptr<ModalAnswer<T>>(answer)] { return !held.expired(); };
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

// The steps in before run one per wait; the button is delivered by one more wait after the last of
// them.
void HeadlessBackend::AnswerMessageBox(int32_t button, std::vector<ScriptStep> before) {
    ScriptedAnswer answer;
    answer.kind = ScriptedAnswer::Kind::MessageBox;
    answer.button = button;
    answer.steps = std::move(before);
    QueueAnswer(std::move(answer));
}

// Carries no button: one of the steps has to close the dialog. Answers are used in the order
// queued, across all kinds of box.
void HeadlessBackend::AnswerDialog(std::vector<ScriptStep> steps) {
    ScriptedAnswer answer;
    answer.kind = ScriptedAnswer::Kind::Dialog;
    answer.steps = std::move(steps);
    QueueAnswer(std::move(answer));
}

void HeadlessBackend::AddRunningWindow(std::string className, std::string title) {
    running_.push_back(FakeRunningWindow{std::move(className), std::move(title), false, false, {}});
}

// Takes the front answer only if it is of the wanted kind. A mismatch leaves it queued, so a later
// box of its own kind can still use it; the caller falls back to a cancelling or default result.
std::optional<ScriptedAnswer> HeadlessBackend::TakeAnswer(ScriptedAnswer::Kind kind, const std::string& what) {
    if (answers_.empty()) {
        Fail("no answer queued for " + what);
        return std::nullopt;
    }
    if (answers_.front().kind != kind) {
        Fail("the next answer queued is not for " + what);
        return std::nullopt;
    }
    ScriptedAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

// The deadline is ignored because time moves only by script steps or AdvanceClock; waiting here
// could not bring it nearer.
bool HeadlessBackend::WaitForEvents(std::optional<int64_t>) {
    // Forgets the boxes whose opening call has returned. One still awaited means the loop came
    // back to wait although done was already set.
    std::erase_if(answered_, [](const std::function<bool()>& awaited) { return !awaited(); });
    if (!answered_.empty()) {
        Fail("a box was answered, but the loop that waits for it waits on for input");
        // Cleared so that the same box is reported once, not at each later wait.
        answered_.clear();
        return false;
    }
    if (open_.empty()) return false;  // nothing outside a box can happen by itself
    // Work on a copy of the index: a step may open a nested box, which
    // pushes onto open_ and moves its elements.
    const size_t index = open_.size() - 1;
    if (open_[index].next >= open_[index].steps.size()) {
        // Taken off open_ before its callback runs, because ending a dialog can re-enter
        // WindowChanged, which searches and edits open_. The local copy also drops the callback's
        // reference to the answer on return, so that Awaited can expire.
        Open finished = std::move(open_[index]);
        open_.erase(open_.begin() + ptrdiff_t(index));
        if (finished.finish) {
            finished.finish();
            answered_.push_back(std::move(finished.awaited));
        } else {
            Fail("the script ran out while the dialog \"" + (finished.dialog ? finished.dialog->title : std::string()) +
                 "\" was still open");
            finished.giveUp();
        }
        return true;
    }
    // The step is copied and next advanced before it is played: the step may close the dialog and
    // erase this entry. Counting it first also means a last step that closes the dialog leaves
    // nothing over.
    const ScriptStep step = open_[index].steps[open_[index].next++];
    Window* dialog = open_[index].dialog;
    switch (step.kind) {
        case ScriptStep::Kind::Advance: now_ += step.milliseconds; break;
        case ScriptStep::Kind::Type:
            // A wrong id is recorded as a failure and the step is used up, so the script goes on
            // with the next one.
            if (!dialog || !dialog->dialog() || !FindControl(*dialog->dialog(), step.id) ||
                FindControl(*dialog->dialog(), step.id)->kind != ControlClass::Edit)
                Fail("no edit field " + std::to_string(step.id) + " to type into");
            else
                ui_->OnUserTypeText(dialog, step.id, step.text);
            break;
        case ScriptStep::Kind::Press:
            if (!dialog || !dialog->dialog() || !FindControl(*dialog->dialog(), step.id))
                Fail("no button " + std::to_string(step.id) + " to press");
            else
                ui_->OnUserDialogButton(dialog, step.id);
            break;
        case ScriptStep::Kind::Escape: ui_->OnUserKey(dialog, WM_KEYDOWN, VK_ESCAPE, 0, {}); break;
        case ScriptStep::Kind::Close: ui_->OnUserClose(dialog); break;
        case ScriptStep::Kind::Key: ui_->OnUserKey(dialog, WM_KEYDOWN, uint16_t(step.id), 0, {}); break;
    }
    return true;
}

void HeadlessBackend::WindowChanged(Window& window, WindowChange change) {
    // The rectangle is copied now, since touched belongs to the window and describes this one
    // change.
    if (change == WindowChange::Surface && window.ownDc.touched) surfaceChanges_.push_back(*window.ownDc.touched);
    const bool placed = change == WindowChange::Shown || change == WindowChange::Geometry;
    const Rect& now = window.windowRect;
    const Rect& kept = window.normalRect;
    const bool resized =
        now.left != kept.left || now.top != kept.top || now.right != kept.right || now.bottom != kept.bottom;
    // Reports the restored size for a maximised window. The resized test stops this once
    // windowRect equals normalRect, so a further change with the same size is not answered again.
    if (!windowManager_ && placed && resized && window.kind() == WindowKind::TopLevel &&
        window.showCmd == SW_SHOWMAXIMIZED)
        ui_->OnUserResize(&window, SW_SHOWMAXIMIZED, kept);
    if (!window.dialog()) return;
    if (change == WindowChange::Destroyed) {
        // A dialog that ends while its script still has steps: they are left over.
        for (size_t i = 0; i < open_.size(); ++i)
            if (open_[i].dialog == &window) {
                // Reached when the dialog closes with its entry still open; with three steps and
                // next at 2, one step was never played. After giveUp the entry is already gone, so
                // nothing is added here.
                if (open_[i].next < open_[i].steps.size())
                    Fail("the dialog \"" + window.title + "\" closed before its script ended");
                open_.erase(open_.begin() + ptrdiff_t(i));
                break;
            }
        return;
    }
    // Only modal dialogs take an answer; a modeless one runs no loop of its own that would play
    // the steps.
    if (change != WindowChange::Created || !window.dialog()->modal) return;
    dialogsShown_.push_back(window.title);
    Open open;
    open.dialog = &window;
    Window* target = &window;
    Ui* ui = ui_;
    // Used when the steps run out. With no answer queued the steps stay empty, so the first wait
    // cancels the dialog and records a second failure.
    open.giveUp = [ui, target] { ui->EndDialog(target, IDCANCEL); };
    if (auto answer = TakeAnswer(ScriptedAnswer::Kind::Dialog, "the dialog \"" + window.title + "\""))
        open.steps = std::move(answer->steps);
    open_.push_back(std::move(open));
}

FrameInsets HeadlessBackend::FrameFor(uint32_t style, bool hasMenu) {
    FrameInsets f;
    const int32_t border = style & WS_THICKFRAME ? 4 : (style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
    f.left = f.right = f.bottom = border;
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so both bits must be set; a border alone
    // gets no caption. With a thick frame, caption and menu at the default sizes the top is 4 + 19
    // + 19 = 42.
    f.top =
        border + ((style & WS_CAPTION) == WS_CAPTION ? screen_.captionHeight : 0) + (hasMenu ? screen_.menuHeight : 0);
    return f;
}

int32_t HeadlessBackend::BarHeight(WindowKind bar) { return bar == WindowKind::Toolbar ? 26 : 20; }

Size HeadlessBackend::MeasureText(FontRole, std::string_view text) {
    return {CodePoints(text) * kCharWidth, kCharHeight};
}

// Gives 52 * 6 = 312, which BaseUnitsFromFont turns into (312 / 26 + 1) / 2 = 6, the width of one
// character.
FontMetrics HeadlessBackend::DialogFont(const std::string&, int32_t) { return {52 * kCharWidth, kCharHeight}; }

int32_t HeadlessBackend::ControlClientWidth(const Control& control) {
    // A control 100 px wide gives 96; one narrower than its borders gives 0 rather than a negative
    // width.
    return std::max(0, control.rect.right - control.rect.left - 4);
}

void HeadlessBackend::OpenMessageBox(const MessageBoxRequest& request, std::shared_ptr<ModalAnswer<int32_t>> answer) {
    messageBoxes_.push_back(RecordedMessageBox{request, 0});
    // The index is kept instead of a reference, because a box opened by a step can grow
    // messageBoxes_ and move its elements.
    const size_t record = messageBoxes_.size() - 1;
    Open open;
    auto scripted = TakeAnswer(ScriptedAnswer::Kind::MessageBox, "the message box \"" + request.text + "\"");
    // Without a usable answer the box cancels if it has a Cancel button and otherwise presses OK.
    const int32_t button =
        scripted ? scripted->button : ((request.flags & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK);
    if (scripted) open.steps = std::move(scripted->steps);
    open.finish = [this, answer, button, record] {
        messageBoxes_[record].answer = button;
        answer->value = button;
        // Set after value, as ModalAnswer requires, and only once the steps have run; until then
        // the recorded answer stays 0.
        answer->done = true;
    };
    open.awaited = Awaited(answer);
    open_.push_back(std::move(open));
}

void HeadlessBackend::OpenFileDialog(Window*, const FileDialogRequest& request, bool save,
                                     std::shared_ptr<ModalAnswer<std::optional<std::string>>> answer) {
    fileDialogs_.push_back(RecordedFileDialog{request, save});
    const auto kind = save ? ScriptedAnswer::Kind::SaveFile : ScriptedAnswer::Kind::OpenFile;
    auto scripted = TakeAnswer(kind, save ? "a save dialog" : "an open dialog");
    Open open;
    // An empty path means cancelled, whether the script says so or no answer fitted.
    std::optional<std::string> path = scripted ? scripted->path : std::nullopt;
    if (scripted) open.steps = std::move(scripted->steps);
    open.finish = [answer, path] {
        answer->value = path;
        answer->done = true;
    };
    open.awaited = Awaited(answer);
    open_.push_back(std::move(open));
}

void HeadlessBackend::OpenColorDialog(Window*, const ColorDialogRequest& request,
                                      std::shared_ptr<ModalAnswer<std::optional<ColorDialogResult>>> answer) {
    colorDialogs_.push_back(request);
    auto scripted = TakeAnswer(ScriptedAnswer::Kind::Color, "a colour dialog");
    Open open;
    std::optional<ColorDialogResult> color = scripted ? scripted->color : std::nullopt;
    if (scripted) open.steps = std::move(scripted->steps);
    open.finish = [answer, color] {
        answer->value = color;
        answer->done = true;
    };
    open.awaited = Awaited(answer);
    open_.push_back(std::move(open));
}

std::string HeadlessBackend::FormatShortDate(const LocalDate& date) {
    char text[32];
    // Zero-padded whatever the machine's locale, so 1 January 2000 is "01.01.2000" in every run.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", int(date.day), int(date.month), int(date.year));
    return text;
}

bool HeadlessBackend::ActivateRunningCopy(std::string_view className, std::string_view title,
                                          std::string_view fileToOpen) {
    // Class and title must both match exactly. Only the first match is activated, and an empty
    // file name brings it forward without recording a file.
    for (FakeRunningWindow& w : running_)
        if (w.className == className && w.title == title) {
            w.restored = true;
            w.foreground = true;
            if (!fileToOpen.empty()) w.filesHanded.emplace_back(fileToOpen);
            return true;
        }
    return false;
}
