// One QApplication for the whole run, on the offscreen platform unless the
// environment names another. Built with TANZURI_TEST_SCALE, at that scale of
// Qt's, as on a screen of that many device pixels to each of its own; with
// TANZURI_TEST_SCREENS, on the offscreen screens that file lays out, "left"
// an ordinary one and "right" one of twice the density. The single copy's
// socket and Qt's own settings go to private folders of the run's own.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TANZURI_TEST_SCALE
    qputenv("QT_SCALE_FACTOR", TANZURI_TEST_SCALE);
#endif
#ifdef TANZURI_TEST_SCREENS
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TANZURI_TEST_SCREENS);
    qputenv("QT_SCREEN_SCALE_FACTORS", "left=1;right=2");
#endif
    const QTemporaryDir runtime, config;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
