// The Qt backend driving the demonstration window on the offscreen
// platform: input through Qt's events, answers through real boxes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/module/program_module.h"
#include "platform/ui/qt/bars.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/template_parser.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/demo_window.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(5);

class QtBackendDemo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(demo.window(), nullptr); }

    // Runs Qt's events and the Ui's messages, as the program's main loop
    // does, until the condition holds; false when it never does.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            Msg msg;
            while (ui.PeekMessage(msg) && msg.message != WM_QUIT) {
                if (ui.TranslateAccelerator(demo.window(), demo.accelerators(), msg)) continue;
                ui.TranslateMessage(msg);
                ui.DispatchMessage(msg);
            }
            if (done()) return true;
            if (std::chrono::steady_clock::now() > giveUp) return false;
        }
    }
    void Drain() {
        PumpUntil([] { return true; });
    }

    QWidget* Surface() { return backend.SurfaceFor(demo.window()); }
    QAction* MenuAction(uint16_t id) {
        for (QAction* action : backend.MenuBarFor(demo.window())->findChildren<QAction*>())
            if (action->data().toInt() == id) return action;
        return nullptr;
    }
    Window* OpenDialog() {
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::Dialog) return w;
        return nullptr;
    }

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
    EXPECT_EQ(load->text(), QString::fromUtf8("Загрузить...\tCtrl+L"));
    EXPECT_TRUE(load->shortcut().isEmpty());  // keys go through the accelerator table only
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(demoMode->isChecked());

    load->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !demo.commands.empty(); }));
    Drain();
    EXPECT_EQ(demo.commands, std::vector<uint16_t>{kDemoCommandLoad});

    // The program's own changes show in the bar; Qt's toggling does not stick.
    ui.CheckMenuItem(demo.window(), kDemoCommandDemo, MF_CHECKED);
    ui.EnableMenuItem(demo.window(), kDemoCommandUndo, MF_ENABLED);
    EXPECT_TRUE(demoMode->isChecked());
    EXPECT_TRUE(undo->isEnabled());
    ui.CheckMenuItem(demo.window(), kDemoCommandDemo, MF_UNCHECKED);
    demoMode->trigger();  // the demo procedure checks it again itself
    ASSERT_TRUE(PumpUntil([&] { return demo.commands.size() == 2; }));
    EXPECT_TRUE(MenuAction(kDemoCommandDemo)->isChecked());
}

TEST_F(QtBackendDemo, KeysBecomeCommandsThroughTheAcceleratorTable) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<uint16_t> commands;
    };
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
        Drain();
        EXPECT_EQ(demo.commands, c.commands) << "key " << c.key;
    }
}

TEST_F(QtBackendDemo, DialogControlsSitAtTheConvertedRectanglesInTheDialogFont) {
    const auto dialog = ParseDialogTemplate(kDemoNumberDialogTemplate);
    ASSERT_TRUE(dialog.value);
    Window* window =
        ui.CreateDialogIndirect(*dialog.value, demo.window(),
                                [](Window*, uint32_t m, WPARAM, LPARAM) -> intptr_t { return m == WM_INITDIALOG; });
    ASSERT_NE(window, nullptr);
    const FontMetrics font = backend.DialogFont("Helv", 8);
    const DialogBaseUnits base = BaseUnitsFromFont(font.alphabetWidth, font.height);

    const std::vector<QWidget*> widgets = backend.ControlWidgets(window);
    ASSERT_EQ(widgets.size(), dialog.value->controls.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& t = dialog.value->controls[i];
        const Rect r = MapDialogRect(t.rect, base);
        EXPECT_EQ(widgets[i]->geometry(), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)) << "control " << i;
        EXPECT_EQ(widgets[i]->property("tanzuriControlId").toInt(), t.id);
        EXPECT_EQ(QFontInfo(widgets[i]->font()).family(), QStringLiteral("DejaVu Sans"));
    }
    EXPECT_NE(dynamic_cast<QGroupBox*>(widgets[0]), nullptr);
    EXPECT_NE(dynamic_cast<QLineEdit*>(widgets[2]), nullptr);
    auto* ok = dynamic_cast<QPushButton*>(widgets[3]);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    const Rect client = MapDialogRect({0, 0, 117, 65}, base);
    EXPECT_EQ(backend.WidgetFor(window)->size(), QSize(client.right, client.bottom));
    EXPECT_EQ(backend.WidgetFor(window)->windowTitle(), QString::fromUtf8("Выбрать игру"));

    // What is typed goes through the field's rules: digits only.
    QTest::keyClicks(widgets[2], QStringLiteral("12a3"));
    EXPECT_EQ(ui.GetDlgItemText(window, 131), "123");
    EXPECT_EQ(dynamic_cast<QLineEdit*>(widgets[2])->text(), QStringLiteral("123"));
    ui.SetDlgItemText(window, 131, "77");
    EXPECT_EQ(dynamic_cast<QLineEdit*>(widgets[2])->text(), QStringLiteral("77"));
    ui.DestroyWindow(window);
    EXPECT_EQ(backend.WidgetFor(window), nullptr);
}

TEST_F(QtBackendDemo, EscapeAndTheCloseBoxLeaveADialogThatIgnoresCancelOpen) {
    const auto dialog = ParseDialogTemplate(kDemoStubbornDialogTemplate);
    ASSERT_TRUE(dialog.value);
    std::vector<uint16_t> seen;
    bool openAfterCancel = false;
    QTimer::singleShot(0, [&] {
        QWidget* shown = backend.WidgetFor(OpenDialog());
        if (!shown) return;
        QTest::keyClick(shown, Qt::Key_Escape);
        shown->close();
        QTimer::singleShot(0, [&, shown] {
            openAfterCancel = OpenDialog() != nullptr && shown->isVisible();
            for (QWidget* w : backend.ControlWidgets(OpenDialog()))
                if (w->property("tanzuriControlId").toInt() == IDOK) QTest::mouseClick(w, Qt::LeftButton);
        });
    });
    // Gives up after a while, so a fault fails the test rather than hangs it.
    QTimer::singleShot(std::chrono::milliseconds(kPatience), [&] {
        if (Window* d = OpenDialog()) ui.EndDialog(d, -2);
    });
    const intptr_t result =
        ui.DialogBoxIndirect(*dialog.value, demo.window(), [&](Window* d, uint32_t m, WPARAM wp, LPARAM) -> intptr_t {
            if (m != WM_COMMAND) return m == WM_INITDIALOG;
            seen.push_back(LOWORD(wp));
            if (LOWORD(wp) == IDOK) ui.EndDialog(d, IDOK);
            return 1;
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(seen, (std::vector<uint16_t>{IDCANCEL, IDCANCEL, IDOK}));
}

TEST_F(QtBackendDemo, TimersFireWhileAMessageBoxWaits) {
    ui.SetTimer(demo.window(), kDemoClockTimer, 10);
    QMessageBox* seenBox = nullptr;
    bool hadCancel = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (demo.timerTicks.size() < 3 && std::chrono::steady_clock::now() < giveUp) return;
        seenBox = box;
        icon = box->icon();
        hadCancel = box->button(QMessageBox::Cancel) != nullptr;
        box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->click() : box->reject();
    });
    poll.start(5);
    ui.SendMessage(demo.window(), WM_COMMAND, kDemoCommandAsk, 0);
    ASSERT_NE(seenBox, nullptr);
    EXPECT_GE(demo.timerTicks.size(), 3u);
    EXPECT_EQ(demo.lastMessageBoxResult, IDCANCEL);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(hadCancel);
}

TEST_F(QtBackendDemo, ToolbarAsksTooltipsEachTimeAndSendsClicks) {
    auto* bar = dynamic_cast<ToolbarWidget*>(backend.WidgetFor(demo.toolbar()));
    ASSERT_NE(bar, nullptr);
    auto tip = [&](uint16_t command) {
        QWidget* button = bar->ButtonFor(command);
        if (!button) return QStringLiteral("<no button>");
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(kDemoCommandNew), QString::fromUtf8("Новая игра"));
    EXPECT_EQ(tip(kDemoCommandSound), QString::fromUtf8("Выключить звук"));
    demo.soundOn = false;
    EXPECT_EQ(tip(kDemoCommandSound), QString::fromUtf8("Включить звук"));
    EXPECT_EQ(demo.tooltipRequests, (std::vector<uintptr_t>{kDemoCommandNew, kDemoCommandSound, kDemoCommandSound}));

    EXPECT_FALSE(bar->ButtonFor(kDemoCommandUndo)->isEnabled());
    auto* sound = dynamic_cast<QAbstractButton*>(bar->ButtonFor(kDemoCommandSound));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isChecked());
    QTest::mouseClick(sound, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !demo.commands.empty(); }));
    EXPECT_EQ(demo.commands, std::vector<uint16_t>{kDemoCommandSound});
    EXPECT_FALSE(sound->isChecked());
    EXPECT_FALSE(IsToolbarButtonChecked(*demo.toolbar()->toolbar(), kDemoCommandSound));
}

TEST_F(QtBackendDemo, SurfaceShowsTheDrawnPixelsOneToOne) {
    ui.ShowWindow(demo.toolbar(), SW_HIDE);
    ui.ShowWindow(demo.statusBar(), SW_HIDE);
    ASSERT_TRUE(PumpUntil([&] { return !demo.paintEvents.empty() && !ui.HasPendingMessages(); }));
    Window* window = demo.window();
    ASSERT_EQ(Surface()->size(), QSize(window->ClientWidth(), window->ClientHeight()));

    QImage shot = Surface()->grab().toImage();
    EXPECT_EQ(shot.pixel(15, 15) & 0xFFFFFF, kDemoPaintColor);  // painted by the procedure's WM_PAINT
    EXPECT_EQ(shot.pixel(30, 30) & 0xFFFFFF, 0x808080u);        // erased with the class brush

    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x)
            window->surface.at(x, y) = uint32_t(x * 0x010203 ^ y * 0x030105) & 0xFFFFFF;
    ui.ReleaseDC(window, ui.GetDC(window));
    shot = Surface()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(window->surface.width, window->surface.height));
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) wrong += (shot.pixel(x, y) & 0xFFFFFF) != window->surface.at(x, y);
    EXPECT_EQ(wrong, 0);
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

    const QRegion asked = QRegion(3, 4, 20, 7) + QRegion(50, 30, 9, 12);
    QImage shot(Surface()->size(), QImage::Format_RGB32);
    shot.fill(0xFF00FF);
    Surface()->render(&shot, asked.boundingRect().topLeft(), asked);  // placed where it lies
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const uint32_t expected = asked.contains(QPoint(x, y)) ? window->surface.at(x, y) : 0xFF00FFu;
            wrong += (shot.pixel(x, y) & 0xFFFFFF) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(QtBackendDemo, ResizingTheFrameReachesTheProcedureWithinItsLimits) {
    QWidget* frame = backend.WidgetFor(demo.window());
    const int menu = backend.MenuBarFor(demo.window())->height();
    frame->resize(700, 500);
    ASSERT_TRUE(PumpUntil([&] { return !demo.sizes.empty() && demo.sizes.back().cx == 700; }));
    EXPECT_EQ(demo.sizes.back().cy, 500 - menu);
    EXPECT_EQ(Surface()->size(), QSize(700, 500 - menu));
    // The procedure's minimum tracking width holds for the whole window.
    const FrameInsets& f = demo.window()->frame;
    EXPECT_EQ(frame->minimumWidth(), kDemoMinWidth - f.left - f.right);
    const Rect bar = demo.statusBar()->windowRect;
    EXPECT_EQ(bar.right - bar.left, 700);
}

TEST_F(QtBackendDemo, RightButtonCaptureGrabsTheMouseUntilRelease) {
    QTest::mousePress(Surface(), Qt::RightButton, {}, QPoint(40, 50));
    ASSERT_TRUE(PumpUntil([&] { return ui.GetCapture() == demo.window(); }));
    EXPECT_EQ(QWidget::mouseGrabber(), Surface());
    QTest::mouseRelease(Surface(), Qt::RightButton, {}, QPoint(40, 50));
    ASSERT_TRUE(PumpUntil([&] { return ui.GetCapture() == nullptr; }));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(QtBackendDemo, CloseBoxGoesToTheProcedure) {
    backend.WidgetFor(demo.window())->close();
    ASSERT_TRUE(PumpUntil([&] { return demo.destroyed; }));
    EXPECT_EQ(backend.WidgetFor(demo.window()), nullptr);
}

TEST_F(QtBackendDemo, ASecondCopyRestoresTheFirstAndExitsZero) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ui.ShowWindow(demo.window(), SW_SHOWMINIMIZED);
    ASSERT_FALSE(ui.ActivateRunningCopy("Velmora Tanzuri", "Velmora Tanzuri Solitaire"));

    struct Case {
        const char* title;
        int exitCode;
        int32_t showCmdAfter;
    };
    const Case cases[] = {
        {"Another Title", 1, SW_SHOWMINIMIZED},
        {"Velmora Tanzuri Solitaire", 0, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        QProcess second;
        second.start(QStringLiteral(TANZURI_SECOND_COPY),
                     {QStringLiteral("Velmora Tanzuri"), QString::fromUtf8(c.title)});
        ASSERT_TRUE(second.waitForStarted());
        ASSERT_TRUE(PumpUntil([&] { return second.state() == QProcess::NotRunning; })) << c.title;
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), c.exitCode) << c.title;
        EXPECT_EQ(demo.window()->showCmd, c.showCmdAfter) << c.title;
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
    for (int row = 0; row < 50; ++row) ui.StepProgress(box, 135);
    ui.ListInsertColumn(box, 132, 0, "Время", 60, LVCFMT_LEFT);
    ui.ListInsertColumn(box, 132, 1, "Номер игры", 50, LVCFMT_RIGHT);
    ui.ListInsertItem(box, 132, 0, "00:12:34", -1);
    ui.ListSetItemText(box, 132, 0, 1, "7 ");
    ui.SetDlgItemText(box, 1006, "Первая\r\nвторая строка");
    Drain();

    QProgressBar* bar = nullptr;
    QTreeWidget* list = nullptr;
    QTextEdit* lines = nullptr;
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
    EXPECT_TRUE(list->header()->stretchLastSection());

    ui.ListDeleteAllItems(box, 132);
    Drain();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(ui.DestroyWindow(box));
    Drain();
    EXPECT_EQ(backend.WidgetFor(box), nullptr);
}

TEST(QtBackend, ShortDatesAreEmptyForDaysThatDoNotExist) {
    QtBackend backend;
    const LocalDate missing[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {2024, 0, 10}};
    for (const LocalDate& d : missing)
        EXPECT_EQ(backend.FormatShortDate(d), "") << d.year << "-" << d.month << "-" << d.day;
    const std::string leap = backend.FormatShortDate({2024, 2, 29});
    EXPECT_FALSE(leap.empty());
    EXPECT_NE(leap, backend.FormatShortDate({2024, 3, 1}));
}

}  // namespace
