// The floor for the game's start: a Qt Widgets program with one main window
// whose central widget fills itself with a colour. Prints the milliseconds
// from process start to that widget's first paint and closes. bench/start.sh
// runs it beside the game's first-paint.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "bench/since_process_start.h"

namespace {

class Filled final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x20, 0x60, 0xA0));
        if (painted_) return;
        painted_ = true;
        std::printf("first paint: %.1f ms after process start\n", MsSinceProcessStart());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool painted_ = false;
};

}  // namespace

// Arguments: the window's width and height (the game's stored ones).
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new Filled);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 800, argc > 2 ? std::atoi(argv[2]) : 600);
    window.show();
    return application.exec();
}
