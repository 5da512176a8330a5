// The board to a screen reader: a list named "Доска" with one item per part
// the program described (AccessibleParts), after the widgets laid over it,
// and the events that tell a reader what changed: the focus, a selection, a
// part gone or come.
#pragma once

#include <QAccessible>

#include <cstdint>
#include <map>

#include "platform/ui/accessible.h"

class QWidget;

// Kept by the widget that shows the board; gives each part one interface
// for its life. The part rectangles are in the widget's device pixels.
class BoardParts {
public:
    explicit BoardParts(QWidget& board);
    ~BoardParts();
    BoardParts(const BoardParts&) = delete;
    BoardParts& operator=(const BoardParts&) = delete;

    // Takes the parts and tells a reader what changed since the last ones.
    void Set(AccessibleParts parts);
    const AccessibleParts& parts() const { return parts_; }
    QAccessibleInterface* PartInterface(int64_t id);

    QWidget& board() const { return board_; }

private:
    QWidget& board_;
    AccessibleParts parts_;
    std::map<int64_t, QAccessible::Id> interfaces_;
};
