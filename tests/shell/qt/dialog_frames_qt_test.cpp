// The program's own dialogs on the Qt backend get the frame their templates'
// styles ask for: a close box only where the system menu is, never a
// minimise or maximise box, and no size of their own to drag or maximise.
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/module/program_module.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"

namespace {

TEST(ProgramDialogFrames, OnlyTheBoxesWithASystemMenuHaveACloseBoxAndNoneCanBeMaximised) {
    struct Case {
        const char* name;
        bool closeBox;
    };
    const Case cases[] = {
        {"ABOUT_DLG", false},    {"SCORES_DLG", false}, {"NAME_DLG", false},
        {"PROGRESS_DLG", false}, {"SETUP_DLG", true},   {"SELECT_DLG", true},
    };
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    for (const Case& c : cases) {
        Window* dialog = ui.CreateDialog(ResourceKey(c.name), nullptr, [](Window*, uint32_t message, WPARAM, LPARAM) {
            return intptr_t(message == WM_INITDIALOG);
        });
        ASSERT_NE(dialog, nullptr) << c.name;
        const QWidget* shown = backend.WidgetFor(dialog);
        ASSERT_NE(shown, nullptr) << c.name;
        const Qt::WindowFlags flags = shown->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.name;  // else Qt adds the usual buttons
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << c.name;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox) << c.name;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << c.name;
        EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << c.name;
        ui.DestroyWindow(dialog);
    }
}

}  // namespace
