/*
 * Builds the Qt application first, then exits with MeasureClicks' result.
 */
#include <QApplication>

int MeasureClicks();  // click_paint.cpp

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return MeasureClicks();
}
