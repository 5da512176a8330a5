// Runs Qt's events and the Ui's messages, as the program's main loop does,
// until the condition holds; false when it never does within a few seconds.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>

#include "platform/ui/ui.h"

// table: the accelerators tried for acceleratorWindow's keys, or none.
inline bool PumpUntil(Ui& ui, const std::function<bool()>& done, Window* acceleratorWindow = nullptr,
                      const AcceleratorTable* table = nullptr) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Msg msg;
        while (ui.PeekMessage(msg) && msg.message != WM_QUIT) {
            if (table && ui.TranslateAccelerator(acceleratorWindow, *table, msg)) continue;
            ui.TranslateMessage(msg);
            ui.DispatchMessage(msg);
        }
        if (done()) return true;
        if (std::chrono::steady_clock::now() > giveUp) return false;
    }
}
