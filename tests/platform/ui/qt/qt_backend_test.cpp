// The Qt backend driving the demonstration window on the offscreen
// platform: input through Qt's events, answers through real boxes.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <QPaintEvent>

#include <chrono>
#include <functional>

#include "platform/module/program_module.h"
#include "platform/ui/qt/application_setup.h"
#include "platform/ui/qt/bars.h"
#include "platform/ui/qt/common_boxes.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/running_copy.h"
#include "platform/ui/template_parser.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/demo_window.h"
#include "tests/platform/ui/qt/pump.h"
#include "tests/platform/ui/qt/surface_shot.h"

namespace {

// The limit for tests that wait inside a modal call, where PumpUntil cannot run. PumpUntil keeps
// its own limit of the same length.
constexpr auto kPatience = std::chrono::seconds(5);

// Each test gets a new backend, Ui and demonstration window. A test puts input into a Qt widget,
// pumps so that it travels through the Ui's message queue to the window's procedure, then reads
// what the procedure recorded in demo, such as commands, sizes or filesOpened. Changes made
// through ui go the other way and are read back from the widgets.
class QtBackendDemo : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test's body, so the tests use demo.window()
    // without checking it again.
    void SetUp() override { ASSERT_NE(demo.window(), nullptr); }

    // Runs Qt's events and the Ui's messages, as the program's main loop
    // does, until the condition holds; false when it never does.
    bool PumpUntil(const std::function<bool()>& done) {
        // The leading colons reach the free function; a plain name would find this member instead.
        // Passing the table lets a key become a command before it is dispatched as a plain key
        // message.
        return ::PumpUntil(ui, done, demo.window(), &demo.accelerators());
    }
    // The condition holds at once but is first asked after one round of Qt's events and after the
    // Ui's queue has been emptied. That makes this one full round, for tests that must show that
    // nothing more arrives and so have no condition to wait for.
    void Drain() {
        PumpUntil([] { return true; });
    }

    QWidget* Surface() { return backend.SurfaceFor(demo.window()); }
    // Searches the submenus too, since findChildren descends the whole tree. An action without
    // data reads as 0, so an id of 0 would not be a usable key. Null when no action carries the
    // id.
    QAction* MenuAction(uint16_t id) {
        for (QAction* action : backend.MenuBarFor(demo.window())->findChildren<QAction*>())
            if (action->data().toInt() == id) return action;
        return nullptr;
    }
    // The first dialog in the Ui's list, or null when none is open. The tests that use it keep one
    // dialog open at a time.
    Window* OpenDialog() {
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::Dialog) return w;
        return nullptr;
    }

    // The order of these members matters: they are built downwards and destroyed upwards, and each
    // of the last two is built on those above it. Moving ui above backend or program would hand it
    // objects that do not exist yet.
    QtBackend backend;
    ProgramModule program{std::span<const EmbeddedResource>{}};  // a program with no resources
    Ui ui{backend, program};
    DemoWindow demo{ui};
};

TEST_F(QtBackendDemo, MenuShowsItemStatesAndSendsItsCommandOnce) {
    QAction* load = MenuAction(kDemoCommandLoad);
    QAction* undo = MenuAction(kDemoCommandUndo);
    QAction* demoMode = MenuAction(kDemoCommandDemo);
    ASSERT_TRUE(load && undo && demoMode);
    // Qt shows what follows the tab in the menu's shortcut column but binds no key to it.
    EXPECT_EQ(load->text(), QString::fromUtf8("Загрузить...\tCtrl+L"));
    EXPECT_TRUE(load->shortcut().isEmpty());  // keys go through the accelerator table only
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(demoMode->isChecked());

    load->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !demo.commands.empty(); }));
    // The wait above ends at the first command. This further round gives a second one the chance
    // to arrive, so the comparison below proves exactly one.
    Drain();
    EXPECT_EQ(demo.commands, std::vector<uint16_t>{kDemoCommandLoad});

    // The program's own changes show in the bar; Qt's toggling does not stick.
    ui.CheckMenuItem(demo.window(), kDemoCommandDemo, MF_CHECKED);
    // No pumping between these calls and the checks: a change made through the Ui must be in the
    // bar when the call returns.
    ui.EnableMenuItem(demo.window(), kDemoCommandUndo, MF_ENABLED);
    EXPECT_TRUE(demoMode->isChecked());
    EXPECT_TRUE(undo->isEnabled());
    ui.CheckMenuItem(demo.window(), kDemoCommandDemo, MF_UNCHECKED);
    demoMode->trigger();  // the demo procedure checks it again itself
    // Two, because the load command from the first half is still in the list.
    ASSERT_TRUE(PumpUntil([&] { return demo.commands.size() == 2; }));
    EXPECT_TRUE(MenuAction(kDemoCommandDemo)->isChecked());
}

TEST_F(QtBackendDemo, KeysBecomeCommandsThroughTheAcceleratorTable) {
    // One key press as a keyboard would send it: the key, its modifiers and the text it produces.
    // An empty commands list means the press must not become a command.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<uint16_t> commands;
    };
    // Ctrl with a letter produces a control character: L is the twelfth letter, so its text is
    // 0x0c. The last case is the same key without Ctrl, which shows that the modifiers count in
    // the match.
    const Case cases[] = {
        {Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"), {kDemoCommandHint}},
        {Qt::Key_L, Qt::ControlModifier, QStringLiteral("\x0c"), {kDemoCommandLoad}},
        {Qt::Key_F2, Qt::NoModifier, QString(), {kDemoCommandNew}},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), {}},  // undo is grayed: swallowed
        {Qt::Key_L, Qt::NoModifier, QStringLiteral("l"), {}},
    };
    for (const Case& c : cases) {
        demo.commands.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(Surface(), &press);
        // A fixed round instead of a wait for a command, since two of the cases expect none.
        Drain();
        EXPECT_EQ(demo.commands, c.commands) << "key " << c.key;
    }
}

TEST_F(QtBackendDemo, DialogControlsSitAtTheConvertedRectanglesInTheDialogFont) {
    const auto dialog = ParseDialogTemplate(kDemoNumberDialogTemplate);
    ASSERT_TRUE(dialog.value);
    // The procedure answers true to WM_INITDIALOG alone and 0 to the rest, so what follows is the
    // Ui's own handling of the controls.
    Window* window =
        ui.CreateDialogIndirect(*dialog.value, demo.window(),
                                [](Window*, uint32_t m, WPARAM, LPARAM) -> intptr_t { return m == WM_INITDIALOG; });
    ASSERT_NE(window, nullptr);
    const FontMetrics font = backend.DialogFont("Helv", 8);
    // The expected rectangles are worked out from the metrics of the backend's own font, not
    // written as pixels, so the test holds whatever size the font has on this machine.
    const DialogBaseUnits base = BaseUnitsFromFont(font.alphabetWidth, font.height);

    const std::vector<QWidget*> widgets = backend.ControlWidgets(window);
    ASSERT_EQ(widgets.size(), dialog.value->controls.size());
    // A box too narrow for its caption in our fonts grows on both sides.
    const Rect client = MapDialogRect({0, 0, 117, 65}, base);
    const QSize size = backend.WidgetFor(window)->size();
    EXPECT_EQ(size.height(), client.bottom);
    EXPECT_GE(size.width(), client.right);
    // The extra width is shared between the two sides and the controls move by the left share.
    // With a converted width of 176 and a box of 190, each control sits 7 pixels further right; an
    // odd pixel falls to the right side.
    const int shift = (size.width() - client.right) / 2;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& t = dialog.value->controls[i];
        const Rect r = MapDialogRect(t.rect, base);
        EXPECT_EQ(widgets[i]->geometry(), QRect(r.left + shift, r.top, r.right - r.left, r.bottom - r.top))
            << "control " << i;
        EXPECT_EQ(widgets[i]->property("tanzuriControlId").toInt(), t.id);
        // QFontInfo gives the family really used, whereas the widget's font would only repeat the
        // family asked for.
        EXPECT_EQ(QFontInfo(widgets[i]->font()).family(), QStringLiteral("DejaVu Sans"));
    }
    // The widgets come in the order of the template's controls, so the indexes here and below
    // follow that template: 0 the group box, 1 the text, 2 the field and 3 the button. Reordering
    // its lines breaks these checks.
    EXPECT_NE(dynamic_cast<QGroupBox*>(widgets[0]), nullptr);
    EXPECT_NE(dynamic_cast<QLineEdit*>(widgets[2]), nullptr);
    // The text before the field names it for a screen reader.
    auto* label = dynamic_cast<QLabel*>(widgets[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widgets[2])->text(QAccessible::Name), label->text());
    auto* ok = dynamic_cast<QPushButton*>(widgets[3]);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(backend.WidgetFor(window)->windowTitle(), QString::fromUtf8("Выбрать игру"));

    // What is typed goes through the field's rules: digits only.
    QTest::keyClicks(widgets[2], QStringLiteral("12a3"));
    // The letter is dropped and the digits around it stay, so 12a3 leaves 123. The Ui's text and
    // the widget's are both read, because the two must agree after typing.
    EXPECT_EQ(ui.GetDlgItemText(window, 131), "123");
    EXPECT_EQ(dynamic_cast<QLineEdit*>(widgets[2])->text(), QStringLiteral("123"));
    // The opposite direction: a text set by the program replaces what was typed and shows without
    // pumping.
    ui.SetDlgItemText(window, 131, "77");
    EXPECT_EQ(dynamic_cast<QLineEdit*>(widgets[2])->text(), QStringLiteral("77"));
    ui.DestroyWindow(window);
    EXPECT_EQ(backend.WidgetFor(window), nullptr);
}

// Escape is IDCANCEL, which the procedure ignores. The close box is IDCANCEL
// too where the styles give one; where they do not and the window manager
// shows one anyway, it presses the default button, so it never does nothing.
TEST_F(QtBackendDemo, TheCloseBoxOfADialogIsCancelOrItsDefaultButton) {
    struct Case {
        const char* styles;
        std::vector<uint16_t> commands;
    };
    // Each box gets Escape, then its close box, then a click on Ok if it is still open. Without
    // WS_SYSMENU the close box already gives IDOK and ends the box, so there are two commands;
    // with it the close box gives a second IDCANCEL and the click brings the third.
    const Case cases[] = {
        {"DS_MODALFRAME | WS_POPUP | WS_CAPTION", {IDCANCEL, IDOK}},
        {"DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU", {IDCANCEL, IDCANCEL, IDOK}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("DIALOG 60, 35, 120, 60\nSTYLE ") + c.styles +
                                 "\nCAPTION \"Box\"\nFONT 8, \"Helv\"\nBEGIN\n"
                                 "  DEFPUSHBUTTON 1, \"&Ok\", 40, 40, 40, 14\nEND\n";
        const auto dialog = ParseDialogTemplate(text);
        ASSERT_TRUE(dialog.value) << c.styles;
        std::vector<uint16_t> seen;
        bool closeBox = false;
        bool fixedSize = false;
        // Queued before the box opens, because DialogBoxIndirect does not return until the box has
        // ended; the script has to run inside its event loop.
        QTimer::singleShot(0, [&] {
            QWidget* shown = backend.WidgetFor(OpenDialog());
            // Without a box the script stops here and the timer below ends the wait.
            if (!shown) return;
            closeBox = shown->windowFlags() & Qt::WindowCloseButtonHint;
            // Equal limits alone could still differ from the size shown, so the size is compared
            // as well.
            fixedSize = shown->minimumSize() == shown->maximumSize() && shown->minimumSize() == shown->size();
            QTest::keyClick(shown, Qt::Key_Escape);
            shown->close();
            // Put off to a later turn of the loop so that Escape and the close box are dealt with
            // first and the click comes last in seen.
            QTimer::singleShot(0, [&] {
                for (QWidget* w : backend.ControlWidgets(OpenDialog()))
                    if (w->property("tanzuriControlId").toInt() == IDOK) QTest::mouseClick(w, Qt::LeftButton);
            });
        });
        // Gives up after a while, so a fault fails the test rather than hangs it.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // Ends the box with -2, which is no button's id, so the check of the result fails and the
        // test goes on to the next case.
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            if (Window* d = OpenDialog()) ui.EndDialog(d, -2);
        });
        giveUp.start(std::chrono::milliseconds(kPatience));
        const intptr_t result = ui.DialogBoxIndirect(*dialog.value, demo.window(),
                                                     [&](Window* d, uint32_t m, WPARAM wp, LPARAM) -> intptr_t {
                                                         // For anything but a command, only WM_INITDIALOG is
                                                         // answered with true.
                                                         if (m != WM_COMMAND) return m == WM_INITDIALOG;
                                                         seen.push_back(LOWORD(wp));
                                                         // Only IDOK ends the box. IDCANCEL is recorded and
                                                         // answered as handled, which keeps the box open for
                                                         // the script's next step.
                                                         if (LOWORD(wp) == IDOK) ui.EndDialog(d, IDOK);
                                                         return 1;
                                                     });
        EXPECT_EQ(result, IDOK) << c.styles;
        EXPECT_EQ(seen, c.commands) << c.styles;
        // Three commands are expected only in the case with WS_SYSMENU, so the count stands for
        // that style here.
        EXPECT_EQ(closeBox, c.commands.size() == 3) << c.styles;
        EXPECT_TRUE(fixedSize) << c.styles;  // no sizing frame: nothing to drag or maximise
        // Without this round, the click left over from the first case could fire in the second
        // case's box and end it too early.
        Drain();                             // the script's last step, with no box left to click
    }
}

TEST_F(QtBackendDemo, TimersFireWhileAMessageBoxWaits) {
    // The ticks are counted by the window's procedure, so they grow during the box only if its
    // event loop also delivers the Ui's timer messages.
    ui.SetTimer(demo.window(), kDemoClockTimer, 10);
    // What the box looks like is copied into these locals while it is open. Afterwards the pointer
    // is only compared with null, as the box may be gone by then.
    QMessageBox* seenBox = nullptr;
    bool hadCancel = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowFlags boxFlags;
    bool fixedSize = false;
    QTimer poll;
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    // Runs inside the box's own loop, and does nothing until the box is the active modal widget.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Keeps the box open until three ticks have come. Once the time is up it goes on and
        // closes the box regardless, so missing ticks fail the count below instead of blocking the
        // test.
        if (demo.timerTicks.size() < 3 && std::chrono::steady_clock::now() < giveUp) return;
        seenBox = box;
        icon = box->icon();
        boxFlags = box->windowFlags();
        fixedSize = box->minimumSize() == box->maximumSize();
        hadCancel = box->button(QMessageBox::Cancel) != nullptr;
        // A box without a Cancel button is rejected instead, so that it closes in either case and
        // hadCancel reports the difference.
        box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->click() : box->reject();
    });
    poll.start(5);
    // Does not return until the box is answered, which is why the poll is started first.
    ui.SendMessage(demo.window(), WM_COMMAND, kDemoCommandAsk, 0);
    ASSERT_NE(seenBox, nullptr);
    EXPECT_GE(demo.timerTicks.size(), 3u);
    EXPECT_EQ(demo.lastMessageBoxResult, IDCANCEL);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(hadCancel);
    // A Windows message box's frame: the caption and its close box, nothing to minimise or maximise.
    EXPECT_TRUE(boxFlags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(boxFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(fixedSize);
}

TEST_F(QtBackendDemo, ToolbarAsksTooltipsEachTimeAndSendsClicks) {
    auto* bar = dynamic_cast<ToolbarWidget*>(backend.WidgetFor(demo.toolbar()));
    ASSERT_NE(bar, nullptr);
    // Sends the button the event that Qt sends when the mouse rests on it, then reads the tip now
    // showing. The event is handled before sendEvent returns, so no pumping is needed. An empty
    // string means no tip; a missing button gives a text that is easy to recognise in a failure.
    auto tip = [&](uint16_t command) {
        QWidget* button = bar->ButtonFor(command);
        if (!button) return QStringLiteral("<no button>");
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(kDemoCommandNew), QString::fromUtf8("Новая игра"));
    EXPECT_EQ(tip(kDemoCommandSound), QString::fromUtf8("Выключить звук"));
    // Changed behind the toolbar's back: only a tip asked for anew can show the other text.
    demo.soundOn = false;
    EXPECT_EQ(tip(kDemoCommandSound), QString::fromUtf8("Включить звук"));
    // The sound button appears twice because its second tip was requested again, not taken from
    // the first.
    EXPECT_EQ(demo.tooltipRequests, (std::vector<uintptr_t>{kDemoCommandNew, kDemoCommandSound, kDemoCommandSound}));

    EXPECT_FALSE(bar->ButtonFor(kDemoCommandUndo)->isEnabled());
    auto* sound = dynamic_cast<QAbstractButton*>(bar->ButtonFor(kDemoCommandSound));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isChecked());
    QTest::mouseClick(sound, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !demo.commands.empty(); }));
    EXPECT_EQ(demo.commands, std::vector<uint16_t>{kDemoCommandSound});
    EXPECT_FALSE(sound->isChecked());
    // The Ui's own record of the button must agree with the widget, or the two would drift apart
    // at the next change.
    EXPECT_FALSE(IsToolbarButtonChecked(*demo.toolbar()->toolbar(), kDemoCommandSound));
}

TEST_F(QtBackendDemo, SurfaceShowsTheDrawnPixelsOneToOne) {
    // With both bars hidden, nothing lies over the client area and the whole surface can be
    // compared.
    ui.ShowWindow(demo.toolbar(), SW_HIDE);
    ui.ShowWindow(demo.statusBar(), SW_HIDE);
    // Waits for the first paint and for an empty queue, so that no later paint overwrites the
    // pixels read or written below.
    ASSERT_TRUE(PumpUntil([&] { return !demo.paintEvents.empty() && !ui.HasPendingMessages(); }));
    Window* window = demo.window();
    ASSERT_EQ(Surface()->size(), QSize(window->ClientWidth(), window->ClientHeight()));

    QImage shot = Surface()->grab().toImage();
    // The mask removes the alpha byte, which QImage puts above the colour.
    EXPECT_EQ(shot.pixel(15, 15) & 0xFFFFFF, kDemoPaintColor);  // painted by the procedure's WM_PAINT
    EXPECT_EQ(shot.pixel(30, 30) & 0xFFFFFF, 0x808080u);        // erased with the class brush

    // Gives neighbouring pixels different colours, so a shift, a scaling or swapped axes would
    // show. Pixel (1, 0) is 0x010203, (0, 1) is 0x030105, and (1, 1) is their exclusive or,
    // 0x020306.
    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x)
            window->surface.at(x, y) = uint32_t(x * 0x010203 ^ y * 0x030105) & 0xFFFFFF;
    // The pixels were written straight into the surface, so a device context is taken and released
    // to finish the drawing as a program would.
    ui.ReleaseDC(window, ui.GetDC(window));
    shot = Surface()->grab().toImage();
    // Equal sizes are needed before comparing pixels, and rule out a scaled picture.
    ASSERT_EQ(shot.size(), QSize(window->surface.width, window->surface.height));
    EXPECT_EQ(PixelsDiffering(shot, window->surface, {0, 0, shot.width(), shot.height()}), 0);
    EXPECT_EQ(PixelsNotOpaque(*Surface()), 0);
}

// The paint events a widget gets, with the regions they cover.
struct PaintRecorder : QObject {
    // One region for each paint event, in the order the events came.
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
};

// A ticking clock repaints its own part of the status bar, and a text set to
// what it already says repaints nothing.
TEST_F(QtBackendDemo, StatusBarRepaintsOnlyThePartThatChanged) {
    ui.StatusSetText(demo.statusBar(), 0, "Осталось фишек:  144", 0);
    ui.StatusSetText(demo.statusBar(), 1, "00:00:00", 0);
    ui.StatusSetText(demo.statusBar(), 2, "Номер игры:  1234", 0);
    QWidget* bar = backend.WidgetFor(demo.statusBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return bar->isVisible() && !ui.HasPendingMessages(); }));
    // Lets paints already on their way finish before the recorder is installed, or they would be
    // counted as caused by the texts below.
    Drain();
    PaintRecorder recorder;
    bar->installEventFilter(&recorder);

    ui.StatusSetText(demo.statusBar(), 1, "00:00:00", 0);
    // A paint that must not happen cannot be waited for, so one full round stands for it.
    Drain();
    EXPECT_TRUE(recorder.regions.empty());

    ui.StatusSetText(demo.statusBar(), 1, "00:00:01", 0);
    ASSERT_TRUE(PumpUntil([&] { return !recorder.regions.empty(); }));
    const QRect painted = recorder.regions[0].boundingRect();
    // The first part is as wide as this sample text, not as the text it shows, so the clock's part
    // begins at this edge or beyond.
    const int32_t firstEdge = ui.MeasureText(FontRole::StatusBar, "Осталось фишек: 00000").cx;
    EXPECT_GE(painted.left(), firstEdge);          // the tiles' part stays
    // QRect's right is the last column inside it, so the bar's own last column is width - 1; a
    // paint that reached it would have covered the last part too.
    EXPECT_LT(painted.right(), bar->width() - 1);  // and so does the last one, to the bar's end
    bar->removeEventFilter(&recorder);
}

// A paint copies the region it is asked for and leaves the rest alone.
TEST_F(QtBackendDemo, SurfacePaintsOnlyTheRegionAsked) {
    ui.ShowWindow(demo.toolbar(), SW_HIDE);
    ui.ShowWindow(demo.statusBar(), SW_HIDE);
    ASSERT_TRUE(PumpUntil([&] { return !demo.paintEvents.empty() && !ui.HasPendingMessages(); }));
    Window* window = demo.window();
    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x)
            window->surface.at(x, y) = uint32_t(x * 0x010203 ^ y * 0x030105) & 0xFFFFFF;

    // Two rectangles apart from each other, so their bounding box holds pixels that were not asked
    // for. Pixel (30, 20) lies inside the box, which runs from (3, 4) to (58, 41), but in neither
    // rectangle, and must keep the fill colour.
    const QRegion asked = QRegion(3, 4, 20, 7) + QRegion(50, 30, 9, 12);
    QImage shot(Surface()->size(), QImage::Format_RGB32);
    // The fill marks the pixels that no paint has touched.
    shot.fill(0xFF00FF);
    // QWidget::render moves the top left corner of the region to the offset given. Passing that
    // same corner keeps coordinates equal in both pictures; an offset of zero would shift
    // everything by (3, 4).
    Surface()->render(&shot, asked.boundingRect().topLeft(), asked);  // placed where it lies
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const uint32_t expected = asked.contains(QPoint(x, y)) ? window->surface.at(x, y) : 0xFF00FFu;
            // Mismatches are counted so that a broken paint gives one failure with a number, not
            // one for each pixel.
            wrong += (shot.pixel(x, y) & 0xFFFFFF) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(QtBackendDemo, ResizingTheFrameReachesTheProcedureWithinItsLimits) {
    QWidget* frame = backend.WidgetFor(demo.window());
    const int menu = backend.MenuBarFor(demo.window())->height();
    frame->resize(700, 500);
    // Waits for the newest size to be the wanted one, as other sizes may be reported before it.
    ASSERT_TRUE(PumpUntil([&] { return !demo.sizes.empty() && demo.sizes.back().cx == 700; }));
    // The menu bar belongs to the frame widget but not to the client area, so its height comes off
    // what the procedure is told.
    EXPECT_EQ(demo.sizes.back().cy, 500 - menu);
    EXPECT_EQ(Surface()->size(), QSize(700, 500 - menu));
    // The procedure's minimum tracking width holds for the whole window.
    const FrameInsets& f = demo.window()->frame;
    // The procedure's limit counts the window's borders, while Qt's minimum width leaves them out.
    // With borders of 4 pixels on each side, a limit of 400 would become 392.
    EXPECT_EQ(frame->minimumWidth(), kDemoMinWidth - f.left - f.right);
    // Its largest, the screen's size, is no limit for the window manager: a
    // compositor ends a client whose limit refuses the maximised size it gave.
    EXPECT_EQ(frame->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const Rect bar = demo.statusBar()->windowRect;
    // The test never resizes the status bar; it has to follow the frame's new width by itself.
    EXPECT_EQ(bar.right - bar.left, 700);
}

// The parts are painted, so a screen reader reads their texts from the bar.
TEST_F(QtBackendDemo, TheStatusBarTellsItsTextsToAScreenReader) {
    // The right edges of three parts; as in Windows, -1 runs the last one to the end of the bar.
    const int32_t edges[] = {120, 240, -1};
    ASSERT_TRUE(ui.StatusSetParts(demo.statusBar(), edges));
    ASSERT_TRUE(ui.StatusSetText(demo.statusBar(), 0, "Осталось фишек: 144", 0));
    ASSERT_TRUE(ui.StatusSetText(demo.statusBar(), 2, "Игра № 7", 0));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(backend.WidgetFor(demo.statusBar()));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), QString::fromUtf8("Строка состояния"));
    // The middle part was given no text and leaves no empty entry: the two texts are joined by a
    // single separator.
    EXPECT_EQ(bar->text(QAccessible::Description), QString::fromUtf8("Осталось фишек: 144; Игра № 7"));
}

TEST_F(QtBackendDemo, FullScreenIsACaptionlessWindowOverTheScreenAndLeavingItRestoresThePlacement) {
    // This pointer is used to the end of the test, so changing the style has to keep the same
    // widget and not put a new one in its place.
    QWidget* frame = backend.WidgetFor(demo.window());
    const int menu = backend.MenuBarFor(demo.window())->height();
    // The geometry must have settled before it is remembered, as it is compared exactly at the
    // end.
    Drain();
    const QRect before = frame->geometry();
    // The style goes first: a maximised window without a caption is what becomes full screen,
    // while the same call on a window with a caption would merely maximise it.
    ui.SetWindowStyle(demo.window(), WS_POPUP | WS_BORDER | WS_SYSMENU);
    ui.ShowWindow(demo.window(), SW_SHOWMAXIMIZED);
    const QRect screen = frame->screen()->geometry();
    ASSERT_TRUE(PumpUntil([&] { return frame->isFullScreen() && frame->geometry() == screen; }));
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowTitleHint);
    // The Ui's client area is the one the window has: the screen under the menu bar.
    ASSERT_TRUE(PumpUntil([&] { return demo.window()->ClientWidth() == screen.width(); }));
    // The menu bar stays visible in full screen and takes its height from the client area.
    EXPECT_EQ(demo.window()->ClientHeight(), screen.height() - menu);

    ui.SetWindowStyle(demo.window(), WS_OVERLAPPEDWINDOW);
    ui.ShowWindow(demo.window(), SW_SHOWNORMAL);
    // All three conditions are awaited together, since the state and the geometry may come back in
    // separate steps.
    ASSERT_TRUE(PumpUntil([&] {
        return !frame->isFullScreen() && !frame->isMaximized() && frame->geometry() == before;
    })) << frame->geometry().width()
        << " x " << frame->geometry().height();
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowTitleHint);
    // The Ui's client size must return along with the widget's, not just the frame on the screen.
    EXPECT_EQ(demo.window()->ClientWidth(), before.width());
    EXPECT_EQ(demo.window()->ClientHeight(), before.height() - menu);
}

TEST_F(QtBackendDemo, RightButtonCaptureGrabsTheMouseUntilRelease) {
    QTest::mousePress(Surface(), Qt::RightButton, {}, QPoint(40, 50));
    // The capture is taken by the window's procedure, so it exists only after the press has gone
    // through the message queue.
    ASSERT_TRUE(PumpUntil([&] { return ui.GetCapture() == demo.window(); }));
    // The Ui's capture and Qt's grab must go together; without the grab, moves outside the widget
    // would not reach the program.
    EXPECT_EQ(QWidget::mouseGrabber(), Surface());
    QTest::mouseRelease(Surface(), Qt::RightButton, {}, QPoint(40, 50));
    ASSERT_TRUE(PumpUntil([&] { return ui.GetCapture() == nullptr; }));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(QtBackendDemo, CloseBoxGoesToTheProcedure) {
    backend.WidgetFor(demo.window())->close();
    // close() only asks. The window goes when its procedure has handled the message, so its end
    // has to be awaited.
    ASSERT_TRUE(PumpUntil([&] { return demo.destroyed; }));
    EXPECT_EQ(backend.WidgetFor(demo.window()), nullptr);
}

TEST_F(QtBackendDemo, ASecondCopyRestoresTheFirstAndExitsZero) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // A directory of its own keeps this test's socket apart from those of other running copies. It
    // is set before the first call that uses the link, and the second process inherits it.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ui.ShowWindow(demo.window(), SW_SHOWMINIMIZED);
    // False because no other copy runs yet. From this call on, this process is the one that
    // answers later copies.
    ASSERT_FALSE(ui.ActivateRunningCopy("Velmora Tanzuri", "Velmora Tanzuri Solitaire"));

    struct Case {
        const char* title;
        int exitCode;
        int32_t showCmdAfter;
    };
    // The order matters, because the window is minimised only once, before the loop. The wrong
    // title comes first and must leave it minimised; the right one then restores it.
    const Case cases[] = {
        {"Another Title", 1, SW_SHOWMINIMIZED},
        {"Velmora Tanzuri Solitaire", 0, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        QProcess second;
        second.start(QStringLiteral(TANZURI_SECOND_COPY),
                     {QStringLiteral("Velmora Tanzuri"), QString::fromUtf8(c.title)});
        ASSERT_TRUE(second.waitForStarted());
        // Pumps instead of blocking in waitForFinished: this process has to answer the second
        // copy's request, and could not while it waited.
        ASSERT_TRUE(PumpUntil([&] { return second.state() == QProcess::NotRunning; })) << c.title;
        // Tells a crash apart from an ordinary exit, whose code is checked next.
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), c.exitCode) << c.title;
        EXPECT_EQ(demo.window()->showCmd, c.showCmdAfter) << c.title;
    }
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(QtBackendDemo, ASecondCopyHandsItsFileToTheFirstByteForByte) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ASSERT_FALSE(ui.ActivateRunningCopy("Velmora Tanzuri", "Velmora Tanzuri Solitaire"));

    struct Case {
        // The path given to the second copy, and the paths the first copy's procedure must
        // receive: that same path, or none.
        std::string file;
        std::vector<std::string> opened;
    };
    const std::string odd = "/home/игрок/50% done\tab\there.tzs";  // what the line's own marks would break
    const Case cases[] = {
        {"/saves/plain.tzs", {"/saves/plain.tzs"}},
        {odd, {odd}},
        {"/saves/with\nnewline.tzs", {"/saves/with\nnewline.tzs"}},
        {"relative/game.tzs", {}},  // means nothing in another copy's folder
        {"", {}},
    };
    for (const Case& c : cases) {
        demo.filesOpened.clear();
        // Minimised anew for each case, so every request has to bring the window forward on its
        // own.
        ui.ShowWindow(demo.window(), SW_SHOWMINIMIZED);
        QProcess second;
        // The file is the third argument, and is passed even when empty, so the last case tests an
        // empty argument and not a missing one.
        second.start(QStringLiteral(TANZURI_SECOND_COPY),
                     {QStringLiteral("Velmora Tanzuri"), QStringLiteral("Velmora Tanzuri Solitaire"),
                      QString::fromUtf8(c.file.data(), qsizetype(c.file.size()))});
        ASSERT_TRUE(second.waitForStarted());
        ASSERT_TRUE(PumpUntil([&] { return second.state() == QProcess::NotRunning; })) << c.file;
        // A file that is not passed on is still no failure for the second copy: it found the first
        // one, and exits with 0.
        EXPECT_EQ(second.exitCode(), 0) << c.file;
        // The second copy may exit before the first has handled the message about the file.
        Drain();
        EXPECT_EQ(demo.window()->showCmd, SW_SHOWNORMAL) << c.file;  // it came forward in every case
        EXPECT_EQ(demo.filesOpened, c.opened) << c.file;
    }
    qunsetenv("XDG_RUNTIME_DIR");
}

// Anyone of the same user can write to the socket: what is no file to open
// opens nothing, and a request without end is cut off.
TEST_F(QtBackendDemo, TheRunningCopyRefusesHostileRequests) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ASSERT_FALSE(ui.ActivateRunningCopy("Velmora Tanzuri", "Velmora Tanzuri Solitaire"));
    const QString path = RunningCopyLink::SocketPath("Velmora Tanzuri");

    // What the client sees: the answer 1 and an end of line, an open connection with no answer
    // yet, or a connection closed without an answer.
    enum class Then { Answers, Waits, CutsOff };
    struct Case {
        const char* what;
        QByteArray request;
        Then then;
    };
    // The title's line completes a request; an open line, where there is one, comes before it.
    const QByteArray title = "Velmora Tanzuri Solitaire\n";
    // Paths travel percent encoded, so %2F is a slash and %00 a NUL byte. The long path has 4101
    // characters with its slash, more than the 4096 Linux allows. The first two requests are
    // complete and get their answer, though their file is not opened.
    const Case cases[] = {
        {"a NUL inside the path", "open\t%2Fsaves%2Fa%00b.tzs\n" + title, Then::Answers},
        {"a path longer than any file's", "open\t%2F" + QByteArray(4100, 'a') + "\n" + title, Then::Answers},
        {"an open line and no title yet", "open\t%2Fsaves%2Fa.tzs\n", Then::Waits},
        {"no end of line at all", QByteArray(20000, 'x'), Then::CutsOff},
    };
    for (const Case& c : cases) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(1000)) << c.what;
        socket.write(c.request);
        socket.flush();
        QByteArray answer;
        // Silence can only be observed for a time, so the waiting case ends after 300
        // milliseconds; the others end by their own event.
        const auto enough = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        // The answer may come in pieces and is gathered on each round. The result of the wait is
        // not used, because the checks below show what happened.
        PumpUntil([&] {
            answer += socket.readAll();
            return answer.endsWith('\n') || socket.state() == QLocalSocket::UnconnectedState ||
                   (c.then == Then::Waits && std::chrono::steady_clock::now() > enough);
        });
        EXPECT_EQ(answer, c.then == Then::Answers ? "1\n" : "") << c.what;
        // After an answer the connection may be open or closed, so its state is checked only in
        // the two cases without one.
        if (c.then != Then::Answers) {
            EXPECT_EQ(socket.state() == QLocalSocket::UnconnectedState, c.then == Then::CutsOff) << c.what;
        }
        // Drops the connection at once; the round after it lets the running copy notice before the
        // next client connects.
        socket.abort();
        Drain();
        // The list is not cleared between cases, so a file opened late by an earlier request would
        // also be caught here.
        EXPECT_TRUE(demo.filesOpened.empty()) << c.what;
    }
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(QtBackendDemo, ModelessBoxShowsItsProgressBarListViewAndCentredLines) {
    const auto parsed = ParseDialogTemplate(R"(
DIALOG 10, 10, 160, 120
STYLE WS_POPUP | WS_CAPTION | WS_VISIBLE
CAPTION "Loading"
FONT 8, "Helv"
BEGIN
  PROGRESS  135, "", 5, 5, 150, 12
  LISTVIEW  132, "", 5, 20, 150, 55
  EDITTEXT  1006, "", 5, 80, 150, 35, ES_MULTILINE | ES_CENTER | ES_READONLY | WS_VSCROLL
END
)");
    ASSERT_TRUE(parsed.value) << parsed.line << ": " << parsed.error;
    Window* box = ui.CreateDialogIndirect(*parsed.value, demo.window(), [](Window*, uint32_t message, WPARAM, LPARAM) {
        return intptr_t(message == WM_INITDIALOG);
    });
    ASSERT_NE(box, nullptr);
    ui.SetProgressRange(box, 135, 0, 200);
    ui.SetProgressStep(box, 135, 1);
    // Fifty steps of 1 from the start of the range leave the bar at 50 of 200, as checked below.
    for (int row = 0; row < 50; ++row) ui.StepProgress(box, 135);
    ui.ListInsertColumn(box, 132, 0, "Время", 60, LVCFMT_LEFT);
    ui.ListInsertColumn(box, 132, 1, "Номер игры", 50, LVCFMT_RIGHT);
    ui.ListInsertItem(box, 132, 0, "00:12:34", -1);
    // Fills the second column of the row just inserted. The space after the digit must survive,
    // and the check below compares it exactly.
    ui.ListSetItemText(box, 132, 0, 1, "7 ");
    ui.SetDlgItemText(box, 1006, "Первая\r\nвторая строка");
    Drain();

    QProgressBar* bar = nullptr;
    QTreeWidget* list = nullptr;
    QTextEdit* lines = nullptr;
    // The widgets are told apart by type, which works because the template has one of each kind.
    for (QWidget* w : backend.ControlWidgets(box)) {
        if (auto* b = qobject_cast<QProgressBar*>(w)) bar = b;
        if (auto* l = qobject_cast<QTreeWidget*>(w)) list = l;
        if (auto* t = qobject_cast<QTextEdit*>(w)) lines = t;
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->toPlainText(), QString::fromUtf8("Первая\nвторая строка"));
    EXPECT_TRUE(lines->isReadOnly());
    // Qt keeps alignment for each paragraph separately, so each line is checked, not just the
    // first.
    for (QTextBlock b = lines->document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(backend.WidgetFor(box)->isVisible());
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->value(), 50);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->headerItem()->text(1), QString::fromUtf8("Номер игры"));
    EXPECT_EQ(list->topLevelItem(0)->text(0), "00:12:34");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "7 ");
    EXPECT_TRUE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
    // The 60 pixels asked for are room for the text; the cell's margins come on top.
    EXPECT_GT(list->columnWidth(0), 60);
    // The last column takes the width left over, so the columns together reach the edge of the
    // list.
    EXPECT_TRUE(list->header()->stretchLastSection());

    ui.ListDeleteAllItems(box, 132);
    Drain();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(ui.DestroyWindow(box));
    Drain();
    EXPECT_EQ(backend.WidgetFor(box), nullptr);
}

TEST_F(QtBackendDemo, WorkAreaIsTheScreensAvailableGeometry) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const Rect area = ui.GetWorkArea();
    EXPECT_EQ(area.left, available.left());
    EXPECT_EQ(area.top, available.top());
    // Widths are compared instead of right edges, because QRect's right is the last column inside
    // while Rect's is one past it.
    EXPECT_EQ(area.right - area.left, available.width());
    EXPECT_EQ(area.bottom - area.top, available.height());
    EXPECT_LE(area.right, ui.GetSystemMetrics(SM_CXSCREEN));
}

// The texts of Qt's own dialogs that reach the player: buttons, labels, captions.
QStringList ShownTexts(QWidget* dialog) {
    // Starts with the caption, so a caption in the wrong language is found by the same search as
    // the buttons.
    QStringList texts{dialog->windowTitle()};
    // isVisibleTo leaves out the widgets that the dialog itself keeps hidden and the player never
    // sees.
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog)) texts << b->text();
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog)) texts << l->text();
    return texts;
}

// The system's locale is C here (see CMakeLists.txt): Qt's texts are Russian all the same.
TEST(QtBackend, QtsOwnDialogsSpeakRussianAndTheProgramHasItsName) {
    // Must come before the dialogs are made, since they take their texts from the translations
    // loaded here.
    ASSERT_TRUE(SetUpApplication(QStringLiteral("velmora-tanzuri"), QStringLiteral("Velmora Tanzuri")))
        << "Qt's Russian translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(ProgramDisplayName(), QStringLiteral("Velmora Tanzuri"));
    EXPECT_EQ(QLocale().language(), QLocale::Russian);

    // The three calls below return with their dialogs still open, so all three can be examined
    // together. Nobody waits for the answers, hence a callback that does nothing.
    const auto nothing = [] {};
    MessageBoxRequest question;
    question.text = "Очистить таблицу рекордов?";
    question.flags = MB_OKCANCEL | MB_ICONQUESTION;  // and an empty caption
    ShowMessageBox(nullptr, question, std::make_shared<ModalAnswer<int32_t>>(), nothing);
    FileDialogRequest open;
    open.filterName = "Набор фишек";
    open.filterPattern = "*.tzt";
    ShowFileDialog(nullptr, open, false, std::make_shared<ModalAnswer<std::optional<std::string>>>(), nothing);
    ShowColorDialog(nullptr, ColorDialogRequest{}, std::make_shared<ModalAnswer<std::optional<ColorDialogResult>>>(),
                    nothing);

    int seen = 0;
    // The word boundaries keep a short word such as Red from matching inside a longer one.
    const QRegularExpression english(
        QStringLiteral("\\b(Cancel|Open|Save|Look in|File name|Files of type|Basic "
                       "colors|Custom colors|Select Color|Hue|Red|Detail View)\\b"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        // Skips other windows and any dialog not on show, so that only the three opened above are
        // counted.
        if (!dialog || !dialog->isVisible()) continue;
        ++seen;
        for (const QString& text : ShownTexts(dialog))
            EXPECT_FALSE(english.match(text).hasMatch())
                << dialog->metaObject()->className() << ": " << text.toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QString::fromUtf8("Отмена"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Velmora Tanzuri"));  // its own caption is empty
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            EXPECT_EQ(files->windowTitle(), QString::fromUtf8("Открыть"));
        }
        dialog->close();
    }
    // Without this count the test would pass if no dialog had opened, as the loop would have
    // checked nothing.
    EXPECT_EQ(seen, 3);
    // Deletions put off with deleteLater wait for an event loop, and none runs here, so they are
    // carried out by hand before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(QtBackend, ShortDatesAreRussianWhateverTheSystemsLocale) {
    QtBackend backend;
    // Day, month and year, with a zero before a single digit: 8 January 2027 gives 08.01.2027.
    EXPECT_EQ(backend.FormatShortDate({2026, 12, 18}), "18.12.2026");
    EXPECT_EQ(backend.FormatShortDate({2027, 1, 8}), "08.01.2027");
}

TEST(QtBackend, ShortDatesAreEmptyForDaysThatDoNotExist) {
    QtBackend backend;
    // In turn: 29 February in a common year, a month after December, the 31st of a month with 30
    // days, and month 0.
    const LocalDate missing[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {2024, 0, 10}};
    for (const LocalDate& d : missing)
        EXPECT_EQ(backend.FormatShortDate(d), "") << d.year << "-" << d.month << "-" << d.day;
    // 2024 is a leap year, so this day exists, and it must be formatted as itself and not carried
    // over to 1 March.
    const std::string leap = backend.FormatShortDate({2024, 2, 29});
    EXPECT_FALSE(leap.empty());
    EXPECT_NE(leap, backend.FormatShortDate({2024, 3, 1}));
}

}  // namespace
