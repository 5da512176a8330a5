// One QApplication for the whole run, on the offscreen platform unless the
// environment names another; built with TANZURI_TEST_SCALE, at that scale of
// Qt's, as on a screen of that many device pixels to each of its own.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TANZURI_TEST_SCALE
    qputenv("QT_SCALE_FACTOR", TANZURI_TEST_SCALE);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
