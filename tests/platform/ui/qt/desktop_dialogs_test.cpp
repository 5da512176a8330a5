// The Qt desktop's dialogs and boxes on the offscreen platform: dialogs laid
// out from the program's own templates, the keys that end them, boxes with
// the timers still running, a file handed over while one is open, and the
// progress box that shows without a loop.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/sound/sound_module.h"
#include "platform/templates/styles.h"
#include "platform/ui/qt/conversions.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "platform/ui/qt/run_on_qt_desktop.h"
#include "platform/ui/qt/running_copy.h"
#include "tests/platform/ui/qt/desktop_recorder.h"
#include "tests/platform/ui/qt/when_modal.h"

namespace {

// A key as the player presses it: to the widget with the focus.
void Press(QWidget& dialog, Qt::Key key) {
    // focusWidget also names the child that would get the focus while the window itself is not the
    // active one; the dialog takes the key only when no child has been given it.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
}

// Opens the main window for the tests that need an owner for their dialogs. RunDialog, MessageBox
// and the file and colour dialogs return only once they are answered, so a test first leaves its
// answer with WhenModal and then makes the call.
class QtDesktopDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpApplication(QStringLiteral("velmora-tanzuri"), QStringLiteral("Velmora Tanzuri"));
        ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
        desktop.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
    }
    // Declared before the desktop so that it outlives it: the desktop is given this recorder in
    // CreateMainWindow and reports to it.
    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

// Both overloads reduce their argument to the same few words, so a widget and the template it was
// made from can be compared as strings. A widget of no listed class gives "?", which no template
// gives, and so fails the comparison.
const char* KindOf(const QWidget* widget) {
    if (qobject_cast<const QGroupBox*>(widget)) return "group";
    if (qobject_cast<const QCheckBox*>(widget)) return "check";
    if (qobject_cast<const QPushButton*>(widget)) return "button";
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)) return "edit";
    if (qobject_cast<const QTreeWidget*>(widget)) return "list";
    if (qobject_cast<const QProgressBar*>(widget)) return "progress";
    // Texts and images are both labels; only a label that holds a pixmap counts as an image.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->pixmap().isNull() ? "text" : "image";
    return "?";
}

// Only the Button class needs a second look, since group boxes, check boxes and push buttons share
// it and differ by style.
const char* KindOf(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlClass::Static: return "text";
        case ControlClass::Edit: return "edit";
        case ControlClass::Icon:
        case ControlClass::Picture: return "image";
        case ControlClass::Progress: return "progress";
        case ControlClass::ListView: return "list";
        case ControlClass::Button: break;
    }
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole. BS_GROUPBOX is 7 and BS_AUTOCHECKBOX is 3: a test for the bits of 3 would
    // take a group box for a check box. Any other type counts as a plain button.
    const uint32_t type = control.style & BS_TYPEMASK;
    return type == BS_GROUPBOX ? "group" : type == BS_AUTOCHECKBOX ? "check" : "button";
}

// Every control of the kind and at the place its template gives, in the
// dialog's font, the whole shifted alike where the caption made it wider.
void ExpectLaidOut(const QDialog& dialog, const DialogTemplate& source) {
    // The expected places are worked out from the font the dialog really has, so the check holds
    // whatever font the machine supplies.
    const QFontMetrics metrics(dialog.font());
    const DialogBaseUnits base = BaseUnitsFromFont(
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
        metrics.height());
    // The template's rectangle starts at 0, 0 here, so its cx and cy serve as right and bottom,
    // and the mapped right and bottom are the client size in pixels.
    const Rect client = MapDialogRect({0, 0, source.rect.cx, source.rect.cy}, base);
    EXPECT_EQ(dialog.height(), client.bottom);
    ASSERT_GE(dialog.width(), client.right);
    // Half the extra width goes to the left of the controls: a client 300 wide in a dialog of 340
    // shifts them by 20. The height has no such slack and must match exactly.
    const int shift = (dialog.width() - client.right) / 2;
    // Direct children come in the order they were added, which lets widget i be paired with
    // control i of the template. The count is asserted first so that the index stays in range.
    const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(widgets.size(), qsizetype(source.controls.size()));
    for (size_t i = 0; i < source.controls.size(); ++i) {
        const ControlTemplate& control = source.controls[i];
        SCOPED_TRACE(control.text + " #" + std::to_string(control.id));
        const Rect r = MapDialogRect(control.rect, base);
        EXPECT_EQ(widgets[qsizetype(i)]->geometry(), QRect(r.left + shift, r.top, r.right - r.left, r.bottom - r.top));
        EXPECT_STREQ(KindOf(widgets[qsizetype(i)]), KindOf(control));
    }
}

}  // namespace

TEST_F(QtDesktopDialogs, TheProgramsDialogsAreLaidOutFromTheirTemplatesAndEndByTheirKeys) {
    struct Case {
        const char* name;
        int32_t closeBox;  // what the frame's close box sends
    };
    // The score table is the odd one out: its close box sends IDOK, where the others send
    // IDCANCEL.
    for (const Case& c : {Case{"SELECT_DLG", IDCANCEL}, Case{"SETUP_DLG", IDCANCEL}, Case{"SCORES_DLG", IDOK},
                          Case{"RULES_DLG", IDCANCEL}}) {
        SCOPED_TRACE(c.name);
        const DialogTemplate source = ProgramDialog(c.name);
        std::vector<int32_t> sent;
        DialogHandler handler;
        handler.init = [&](DialogControls& controls) {
            const auto& dialog = dynamic_cast<const QDialog&>(controls);
            EXPECT_EQ(dialog.windowTitle().toStdString(), source.caption);
            ExpectLaidOut(dialog, source);
        };
        // The first two commands leave the dialog open, so one run can try Escape, Return and the
        // close box in turn. The third ends it with 100 added, so the result cannot be mistaken
        // for a bare command id: 101 for SCORES_DLG, 102 for the others.
        handler.command = [&](DialogControls& controls, int32_t id) {
            sent.push_back(id);
            if (sent.size() == 3) controls.End(100 + id);
        };
        WhenModal([](QWidget& dialog) {
            Press(dialog, Qt::Key_Escape);
            Press(dialog, Qt::Key_Return);
            dialog.close();
        });
        EXPECT_EQ(desktop.RunDialog(source, handler), 100 + c.closeBox);
        EXPECT_EQ(sent, (std::vector<int32_t>{IDCANCEL, IDOK, c.closeBox}));
    }
}

// The field starts as "7" and is sent "12a3"; the letter is refused and "7123" remains. Finding a
// line edit under focusWidget shows that the first tab stop got the focus without a click.
TEST_F(QtDesktopDialogs, TheFirstTabStopHasTheFocusAndANumberFieldKeepsItsDigits) {
    std::string typed;
    DialogHandler handler;
    handler.init = [](DialogControls& controls) { controls.SetText(131, "7"); };
    handler.command = [&](DialogControls& controls, int32_t id) {
        typed = controls.Text(131);
        controls.End(id);
    };
    WhenModal([](QWidget& dialog) {
        auto* field = qobject_cast<QLineEdit*>(dialog.focusWidget());
        ASSERT_NE(field, nullptr);
        // Puts the cursor after the "7" and drops any selection, so that the typed digits follow
        // it instead of replacing it.
        field->end(false);
        QTest::keyClicks(field, "12a3");
        Press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(desktop.RunDialog(ProgramDialog("SELECT_DLG"), handler), IDOK);
    EXPECT_EQ(typed, "7123");
}

// A field whose text the program selected loses it to the first key typed.
TEST_F(QtDesktopDialogs, TypingReplacesTheTextTheProgramSelected) {
    std::string typed;
    DialogHandler handler;
    // The text is set before it is selected, since the selection has to cover the new text.
    handler.init = [](DialogControls& controls) {
        controls.SetText(134, "Маша");
        controls.SelectText(134);
    };
    // The text is read in the command handler, while the dialog and its field are still there.
    handler.command = [&](DialogControls& controls, int32_t id) {
        typed = controls.Text(134);
        controls.End(id);
    };
    WhenModal([](QWidget& dialog) {
        auto* field = qobject_cast<QLineEdit*>(dialog.focusWidget());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->selectedText(), QString::fromUtf8("Маша"));
        QTest::keyClicks(field, "Petya");
        Press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(desktop.RunDialog(ProgramDialog("NAME_DLG"), handler), IDOK);
    EXPECT_EQ(typed, "Petya");
}

// 999 is the id of no control in the dialog. Setting its text does nothing, and reading it gives
// an empty text, an unchecked state or a width of -1.
TEST_F(QtDesktopDialogs, ControlsShowWhatTheProgramSetsAndMissingOnesReadAsNothing) {
    DialogHandler handler;
    handler.init = [](DialogControls& controls) {
        controls.SetChecked(118, true);
        EXPECT_TRUE(controls.Checked(118));
        // Checking 118 must leave its neighbour 117 as it was.
        EXPECT_FALSE(controls.Checked(117));
        controls.SetText(999, "nowhere");
        EXPECT_EQ(controls.Text(999), "");
        EXPECT_FALSE(controls.Checked(999));
        EXPECT_EQ(controls.ListClientWidth(999), -1);
        EXPECT_EQ(controls.Text(118), "Звук");
        const auto& dialog = dynamic_cast<const QDialog&>(controls);
        int icons = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) icons += !label->pixmap().isNull();
        EXPECT_EQ(icons, 3) << "each group's icon from the program's resources";
        controls.End(IDOK);
    };
    EXPECT_EQ(desktop.RunDialog(ProgramDialog("SETUP_DLG"), handler), IDOK);
}

// The checks run inside init, against the live widget, and End closes the dialog from there, so no
// input is needed.
TEST_F(QtDesktopDialogs, AListShowsItsColumnsRowsAndImages) {
    DialogHandler handler;
    handler.init = [](DialogControls& controls) {
        // The room inside the list is less than the widget's width. The third column is given what
        // the first two leave of it, room less 60 and 50.
        const int32_t room = controls.ListClientWidth(132);
        const auto& dialog = dynamic_cast<const QDialog&>(controls);
        QTreeWidget* list = dialog.findChild<QTreeWidget*>();
        ASSERT_NE(list, nullptr);
        EXPECT_GT(room, 0);
        EXPECT_LT(room, list->width());
        Picture medal = Picture::MakeColor(16, 15, 0xFF00FF);
        medal.at(3, 3) = 0xFFD700;
        // The number in front of a row's texts is an index into the images: row 0 shows the medal,
        // and -1 means no image. The flag after a column's width aligns it to the right, as
        // checked for column 1.
        controls.SetList(132, {{"Время", 60, false}, {"Номер игры", 50, true}, {"Имя", room - 110, false}},
                         {{0, {"00:01:02", "7 ", "Аня"}}, {-1, {"01:00:00", "65535 ", "Борис"}}}, {medal}, 0xFF00FF);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Номер игры"));
        EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Борис"));
        EXPECT_TRUE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
        EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
        EXPECT_TRUE(list->topLevelItem(1)->icon(0).isNull());
        // The first column may come out wider than the 60 asked for, but not narrower.
        EXPECT_GE(list->columnWidth(0), 60);
        controls.End(IDOK);
    };
    EXPECT_EQ(desktop.RunDialog(ProgramDialog("SCORES_DLG"), handler), IDOK);
}

// Escape answers IDCANCEL only where the box has a Cancel button; a box with nothing but OK
// answers IDOK to it. An empty caption is replaced by the program's name.
TEST_F(QtDesktopDialogs, ABoxAnswersWithItsButtonAndHasTheProgramsNameWithoutACaption) {
    struct Case {
        uint32_t flags;
        Qt::Key key;
        int32_t answer;
    };
    for (const Case& c : {Case{MB_OKCANCEL | MB_ICONQUESTION, Qt::Key_Escape, IDCANCEL},
                          Case{MB_OKCANCEL | MB_ICONQUESTION, Qt::Key_Return, IDOK},
                          Case{MB_OK | MB_ICONEXCLAMATION, Qt::Key_Escape, IDOK}}) {
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal([&](QWidget& box) {
            caption = box.windowTitle();
            icon = dynamic_cast<QMessageBox&>(box).icon();
            Press(box, c.key);
        });
        EXPECT_EQ(desktop.MessageBox("Очистить таблицу рекордов?", "", c.flags), c.answer);
        EXPECT_EQ(caption, QStringLiteral("Velmora Tanzuri"));
        // The icon is a value within the flags, so it is masked out before the comparison. The
        // cases use two icons, question and exclamation, and the second shows as a warning.
        EXPECT_EQ(icon, (c.flags & MB_ICONMASK) == MB_ICONQUESTION ? QMessageBox::Question : QMessageBox::Warning);
    }
}

TEST_F(QtDesktopDialogs, TheFileDialogIsQtsOwnAndGivesThePathChosen) {
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("партия.tzs"));
    // Opening for writing creates the file, which has to exist because the request carries
    // OFN_FILEMUSTEXIST.
    QFile(saved).open(QIODevice::WriteOnly);
    FileDialogRequest request;
    request.filterName = "Сохранённые игры";
    request.filterPattern = "*.tzs";
    request.initialPath = ToUtf8(folder.path());
    request.flags = OFN_FILEMUSTEXIST;
    QString title, filter;
    WhenModal([&](QWidget& shown) {
        auto& dialog = dynamic_cast<QFileDialog&>(shown);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        title = dialog.windowTitle();
        filter = dialog.nameFilters().value(0);
        dialog.selectFile(saved);
        // QFileDialog declares accept as protected while QDialog has it public. The call through
        // the base is allowed and, being virtual, still runs the file dialog's own.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(desktop.OpenFileName(request), ToUtf8(saved));
    EXPECT_EQ(title, QStringLiteral("Открыть"));
    EXPECT_EQ(filter, QStringLiteral("Сохранённые игры (*.tzs)"));
    // A dialog put away gives nullopt, not an empty path, and saving is tried here so that both
    // directions are covered.
    WhenModal([](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); });
    EXPECT_EQ(desktop.SaveFileName(request), std::nullopt);
}

// The file dialog's history lands in the program's settings folder, and
// nothing in the user's configuration folder at large.
TEST_F(QtDesktopDialogs, QtsOwnSettingsStayInTheProgramsFolder) {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");  // the run's own
    ASSERT_FALSE(config.isEmpty());
    // An earlier dialog in the same process may have left this file behind, and the check below
    // would then find it.
    QFile::remove(config + "/QtProject.conf");
    QTemporaryDir programs;
    // The folder holds for the whole process, so the last line of the test sets it back; otherwise
    // later tests would write to a temporary folder that is gone.
    KeepQtSettingsIn(programs.path().toStdString());
    FileDialogRequest request;
    request.initialPath = ToUtf8(programs.path());
    WhenModal([](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); });
    EXPECT_EQ(desktop.OpenFileName(request), std::nullopt);
    EXPECT_TRUE(QFile::exists(programs.filePath(QStringLiteral("QtProject.conf"))));
    EXPECT_FALSE(QFile::exists(config + "/QtProject.conf"));
    KeepQtSettingsIn(config.toStdString());
}

// A COLORREF has red in its low byte and blue in its third. So 0x00336699 must show as red 0x99,
// green 0x66, blue 0x33, and the choice of (1, 2, 3) must come back as 0x00030201.
TEST_F(QtDesktopDialogs, TheColourDialogGivesTheColourAndTheCustomColoursBack) {
    ColorDialogRequest request;
    request.initialColor = 0x00336699;  // COLORREF: red in the low byte
    request.customColors[1] = 0x000000FF;
    request.flags = CC_RGBINIT;
    QColor initial;
    WhenModal([&](QWidget& shown) {
        auto& dialog = dynamic_cast<QColorDialog&>(shown);
        initial = dialog.currentColor();
        // Slot 2 is changed while the dialog is open and slot 1 only before it. Both have to be in
        // the result, pure green as 0x0000FF00 and pure red as 0x000000FF.
        QColorDialog::setCustomColor(2, QColor(0, 255, 0));
        dialog.setCurrentColor(QColor(1, 2, 3));
        dialog.accept();
    });
    const std::optional<ColorDialogResult> chosen = desktop.ChooseColor(request);
    EXPECT_EQ(initial, QColor(0x99, 0x66, 0x33));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->color, 0x00030201u);
    EXPECT_EQ(chosen->customColors[1], 0x000000FFu);
    EXPECT_EQ(chosen->customColors[2], 0x0000FF00u);
}

TEST_F(QtDesktopDialogs, TimersKeepFiringWhileABoxIsOpen) {
    desktop.StartTimer(2, 5);
    EXPECT_TRUE(desktop.TimerRunning(2));
    int duringBox = 0;
    events.onTimer = [&](int32_t) {
        // Ticks that come before the box is up, or after it has gone, find no modal message box
        // and are not counted.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // The third tick seen during the box presses OK, so MessageBox returns only if timers run
        // in the box's own loop.
        if (++duringBox == 3) box->button(QMessageBox::Ok)->click();
    };
    EXPECT_EQ(desktop.MessageBox("Вы победили!", "Velmora Tanzuri", MB_OK), IDOK);
    EXPECT_EQ(duringBox, 3);
    desktop.StopTimer(2);
    EXPECT_FALSE(desktop.TimerRunning(2));
}

TEST_F(QtDesktopDialogs, ABoxOverBusyWorkShowsTheArrowAndTheHourglassComesBack) {
    desktop.SetBusy(true);
    // The shape is copied while the box is open, because the cursor pointed to may be gone
    // afterwards; later the pointer is only compared with null. No override cursor at all counts
    // as the arrow too.
    const QCursor* duringBox = nullptr;
    Qt::CursorShape shapeDuringBox = Qt::WaitCursor;
    WhenModal([&](QWidget& box) {
        duringBox = QApplication::overrideCursor();
        if (duringBox) shapeDuringBox = duringBox->shape();
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
    });
    desktop.MessageBox("Ошибка при загрузке фишек!", "Velmora Tanzuri", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(duringBox == nullptr || shapeDuringBox != Qt::WaitCursor) << "the player answers with the arrow";
    // The busy state was set before the box and not cleared, so the hourglass must return by
    // itself and stay until SetBusy(false).
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtDesktopDialogs, AFileHandedOverWhileABoxIsOpenWaitsForTheBoxToClose) {
    // The process id in the name keeps test runs going on side by side from meeting each other.
    const std::string windowClass = "tanzuri-desktop-test-" + std::to_string(QCoreApplication::applicationPid());
    ASSERT_FALSE(desktop.ActivateRunningCopy(windowClass, "")) << "the first copy listens";
    // Kept outside the handler so that the connection stays open until the answer has been read.
    Meeting later;
    std::vector<std::string> filesDuringBox;
    std::string answer;
    QTimer reading;
    WhenModal([&](QWidget& box) {
        later = ConnectOrListen(RunningCopyLink::Place(windowClass), getuid());
        ASSERT_TRUE(later.connection) << later.fault;
        const std::string request = EncodeRequest(windowClass, "/tmp/a game.tzs");
        ASSERT_EQ(send(later.connection.get(), request.data(), request.size(), 0), ssize_t(request.size()));
        // The box's loop serves the request; the answer is read from it, in turns.
        QObject::connect(&reading, &QTimer::timeout, &box, [&] {
            char bytes[8];
            const ssize_t got = recv(later.connection.get(), bytes, sizeof bytes, 0);
            if (got <= 0) return;
            answer.append(bytes, size_t(got));
            reading.stop();
            // A few turns of the box's loop: the file still waits.
            QTimer::singleShot(30, &box, [&] {
                // A copy taken while the box is still open, which tells a file held back from one
                // delivered after the box closed.
                filesDuringBox = events.files;
                dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
            });
        });
        reading.start(5);
    });
    EXPECT_EQ(desktop.MessageBox("Загрузить игру?", "", MB_OK), IDOK);
    EXPECT_EQ(answer, "1\n");
    EXPECT_TRUE(filesDuringBox.empty());
    // The request was already answered with "1", but the file itself reaches the program only when
    // the loop runs again without a box.
    ASSERT_TRUE(Eventually([&] { return !events.files.empty(); }));
    EXPECT_EQ(events.files, std::vector<std::string>{"/tmp/a game.tzs"});
}

// SIGTERM and SIGHUP end the program as its close box does: in the loop,
// once no box is open; a box the program asks for after them opens no more.
TEST(QtDesktopEnd, AnEndSignalEndsTheRunAsTheCloseBoxDoesAfterPuttingTheBoxAway) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A new desktop for each signal, as the first has ended for good. The second round listens
        // under the same name, so the first desktop must have given it up by then.
        QtDesktop desktop(Program());
        DesktopRecorder events;
        ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
        desktop.ShowMainWindow();
        const std::string windowClass = "tanzuri-end-test-" + std::to_string(QCoreApplication::applicationPid());
        ASSERT_FALSE(desktop.ActivateRunningCopy(windowClass, ""));
        Meeting later;
        // Starts at -1 so that a 0 later on proves the count was taken after the first box
        // returned.
        int closesDuringBox = -1;
        int32_t answered = 0, afterwards = 0;
        events.onTimer = [&](int32_t) {
            // Timers go on while a box is open, so without this the next tick would come back in
            // here and open another box.
            desktop.StopTimer(1);
            WhenModal([&](QWidget&) {
                // A file handed over as the end comes is not loaded on the way out.
                later = ConnectOrListen(RunningCopyLink::Place(windowClass), getuid());
                const std::string request = EncodeRequest(windowClass, "/tmp/late.tzs");
                if (later.connection) send(later.connection.get(), request.data(), request.size(), 0);
                raise(signal);
            });
            answered = desktop.MessageBox("Новая игра?", "", MB_OKCANCEL);
            closesDuringBox = events.closes;
            // No answer is prepared for this box. It must return IDCANCEL by itself, or the run
            // would hang here.
            afterwards = desktop.MessageBox("Сохранить?", "", MB_OKCANCEL);
        };
        desktop.StartTimer(1, 1);
        // Runs once Run has started its loop. The recorder only counts the close, so the test
        // calls Quit, and does so whatever Eventually returned.
        QTimer::singleShot(0, [&] {
            Eventually([&] { return events.closes > 0; });
            desktop.Quit(0);
        });
        EXPECT_EQ(desktop.Run(), 0);
        EXPECT_EQ(answered, IDCANCEL) << "put away as Escape would";
        EXPECT_EQ(closesDuringBox, 0) << "not from inside the box's loop";
        EXPECT_EQ(afterwards, IDCANCEL);
        EXPECT_EQ(events.closes, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Without a connection no file would have been offered, and an empty list would prove
        // nothing.
        ASSERT_TRUE(later.connection);
        // Gives the late file time to arrive, if it were going to.
        QTest::qWait(50);
        EXPECT_TRUE(events.files.empty());
    }
}

// No events are processed by the test between the steps, so whatever is visible was put there by
// OpenModeless and SetProgress themselves.
TEST_F(QtDesktopDialogs, TheProgressBoxIsOnTheScreenAtOnceAndItsBarRepaintsWithoutALoop) {
    const std::unique_ptr<ModelessDialog> box = desktop.OpenModeless(ProgramDialog("PROGRESS_DLG"));
    auto& dialog = dynamic_cast<QDialog&>(box->Controls());
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(dialog.windowHandle()->isExposed());
    EXPECT_FALSE(dialog.isModal());
    // Set before the first picture, so that the two pictures differ by the bar alone.
    box->Controls().SetText(136, "Фон");
    box->Controls().SetProgress(135, 0, 100, 0);
    // Takes what is on the screen. Grabbing the widget would make it paint afresh and hide a bar
    // that had not repainted.
    const QImage empty = dialog.screen()->grabWindow(dialog.winId()).toImage();
    box->Controls().SetProgress(135, 0, 100, 100);
    const QImage full = dialog.screen()->grabWindow(dialog.winId()).toImage();
    EXPECT_NE(empty, full);
    EXPECT_EQ(box->Controls().Text(136), "Фон");
}

// Day and month are padded to two digits. February 2024 has 29 days, so the 30th is no date and
// gives an empty text.
TEST(QtDesktopTime, TheShortDateIsDayMonthYearAndABrokenDateIsNothing) {
    QtDesktop desktop(Program());
    EXPECT_EQ(desktop.FormatShortDate({2024, 3, 9}), "09.03.2024");
    EXPECT_EQ(desktop.FormatShortDate({2024, 2, 30}), "");
    const LocalDate today = desktop.Today();
    EXPECT_GE(today.year, 2024);
    EXPECT_TRUE(today.month >= 1 && today.month <= 12);
}

TEST(QtDesktopLoop, RunEndsWithTheCodeOfQuitAlsoWhenQuitCameFirst) {
    QtDesktop desktop(Program());
    // Quit before Run is remembered: Run returns 3 at once. It is also used up by that, since the
    // second Run goes on until the timer's Quit(5).
    desktop.Quit(3);
    EXPECT_EQ(desktop.Run(), 3);
    DesktopRecorder events;
    ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
    desktop.StartTimer(1, 1);
    events.onTimer = [&](int32_t) {
        if (events.ticks.size() == 2) desktop.Quit(5);
    };
    EXPECT_EQ(desktop.Run(), 5);
    // The tick that called Quit is the last one delivered, though the timer was still running.
    EXPECT_EQ(events.ticks.size(), 2u);
}

// Seven bytes that begin like a wave but end before the header does are refused even with the
// sound module there. StopSound with nothing playing is allowed.
TEST(QtDesktopSound, BytesThatAreNoWaveAreSilence) {
    QtDesktop desktop(Program(), TANZURI_BUILD_SOUND_MODULE);
    const uint8_t noise[] = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_FALSE(desktop.PlaySound(noise));
    desktop.StopSound();
}

// A WAVE file of 16 frames of 8-bit mono silence at 8 kHz.
std::vector<uint8_t> SilentWave() {
    // The sizes are little-endian. 52 is what follows the first eight bytes: 4 for "WAVE", 24 for
    // the format chunk and 8 + 16 for the data. 0x40, 0x1F is 0x1F40, or 8000, given both as the
    // frame rate and as the byte rate, which are equal at one byte a frame.
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 52, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                  ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F,
                                  0,   0,   1,   0,   8,  0, 'd', 'a', 't', 'a',  16,   0,   0,   0};
    // Eight-bit samples are unsigned, so silence is the middle value 0x80 and not 0.
    bytes.resize(bytes.size() + 16, 0x80);
    return bytes;
}

// The module is loaded only for a sound, and a missing or foreign file is
// silence, never a failure.
TEST(QtDesktopSound, TheModuleGivesAPlayerAndAnythingElseGivesSilence) {
    EXPECT_NE(LoadSoundPlayer(TANZURI_BUILD_SOUND_MODULE), nullptr);
    EXPECT_EQ(LoadSoundPlayer(""), nullptr);
    EXPECT_EQ(LoadSoundPlayer("/nonexistent/tanzuri-sound.so"), nullptr);
    QTemporaryDir folder;
    const std::string notALibrary = (folder.path() + "/tanzuri-sound.so").toStdString();
    std::FILE* file = std::fopen(notALibrary.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("RIFF", file);
    // Closed before the load, so that the buffered bytes are in the file when the loader opens it.
    std::fclose(file);
    EXPECT_EQ(LoadSoundPlayer(notALibrary), nullptr);
    EXPECT_EQ(LoadSoundPlayer("libc.so.6"), nullptr) << "a library without the entry point";

    const std::vector<uint8_t> wave = SilentWave();
    // The result of PlaySound tells whether the bytes are a playable wave, not whether anything is
    // heard: without a module it is still true.
    QtDesktop without(Program());
    EXPECT_TRUE(without.PlaySound(wave)) << "a playable wave, played to no one";
    QtDesktop with(Program(), TANZURI_BUILD_SOUND_MODULE);
    EXPECT_TRUE(with.PlaySound(wave));
    with.StopSound();
}
