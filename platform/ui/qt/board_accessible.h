// The board to a screen reader: a list named "Доска" with one item per part
// the program described (AccessibleParts), and the events that tell a reader
// what changed: the focus, a selection, a part gone or come.
#pragma once

#include <QAccessible>

#include <cstdint>
#include <map>

#include "platform/ui/accessible.h"

class BoardWidget;

// Kept by the board widget; gives each part one interface for its life.
class BoardParts {
public:
    explicit BoardParts(BoardWidget& board);
    ~BoardParts();
    BoardParts(const BoardParts&) = delete;
    BoardParts& operator=(const BoardParts&) = delete;

    // Takes the parts and tells a reader what changed since the last ones.
    void Set(AccessibleParts parts);
    const AccessibleParts& parts() const { return parts_; }
    QAccessibleInterface* PartInterface(int64_t id);

private:
    BoardWidget& board_;
    AccessibleParts parts_;
    std::map<int64_t, QAccessible::Id> interfaces_;
};

// Installs the factory that gives a board widget its interface (once).
void InstallBoardAccessibility();
