// A step of a test run from inside the loop of a modal dialog or box.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs step in the loop of the modal dialog or box that opens next.
inline void WhenModal(std::function<void(QWidget&)> step) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        step(*modal);
    });
    poll->start();
}
