/*
 * Makes the parts painted on a board visible to screen readers as items of a list. BoardParts
 * holds the parts and hangs a pointer to itself on the widget, by which BoardFactory finds it when
 * Qt asks for the board's interface. Items are made on demand, one per id, and look their part up
 * at each question, so they answer from what Set stored last. Set also compares the new parts with
 * the former ones and sends the matching events.
 */
#include "platform/ui/qt/board_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/ui/density.h"
#include "platform/ui/qt/conversions.h"

namespace {

// The pointer goes into the given vector, so it holds only until those parts are replaced. Null
// when no part has the id.
const AccessiblePart* FindPart(const AccessibleParts& parts, int64_t id) {
    const auto it = std::ranges::find(parts.parts, id, &AccessiblePart::id);
    return it == parts.parts.end() ? nullptr : &*it;
}

constexpr const char* kPartsProperty = "tanzuriBoardParts";

// A board without the property, or one whose BoardParts has cleared it, gives null.
BoardParts* PartsOf(const QObject* board) {
    return board ? static_cast<BoardParts*>(board->property(kPartsProperty).value<void*>()) : nullptr;
}

// Made and deleted by the BoardParts it reads, which it never outlives.
class PartItem final : public QAccessibleInterface {
public:
    PartItem(BoardParts& parts, int64_t id) : parts_(parts), id_(id) {}

    // An item may be asked after its part has left the list; it then reports itself invalid and
    // answers with empty values.
    bool isValid() const override { return Part() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parts_.board().window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&parts_.board()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override {
        const AccessiblePart* part = Part();
        if (!part) return {};
        if (t == QAccessible::Name) return ToQString(part->name);
        if (t == QAccessible::Description) return ToQString(part->description);
        return {};
    }

    // The parts are in the board's device pixels; Qt wants screen pixels.
    QRect rect() const override {
        const AccessiblePart* part = Part();
        if (!part) return {};
        const int32_t dpi = DpiForRatio(parts_.board().devicePixelRatioF());
        // At 144 dpi, device pixel 300 becomes 300 * 96 / 144 = 200. The product is taken in 64
        // bits so that it cannot overflow.
        auto screen = [dpi](int32_t v) { return int(int64_t(v) * kScreenDpi / dpi); };
        const QPoint topLeft = parts_.board().mapToGlobal(QPoint(screen(part->rect.left), screen(part->rect.top)));
        // The size comes from the converted edges, not from a converted width, so neighbours still
        // meet after rounding. At 144 dpi, edges 100 and 200 become 66 and 133, a width of 67, and
        // a part starting at 200 also starts at 133.
        return {topLeft, QSize(screen(part->rect.right) - screen(part->rect.left),
                               screen(part->rect.bottom) - screen(part->rect.top))};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const AccessiblePart* part = Part();
        if (!part) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = part->selected;
        s.focused = parts_.parts().focus == id_;
        return s;
    }

private:
    const AccessiblePart* Part() const { return FindPart(parts_.parts(), id_); }

    BoardParts& parts_;
    int64_t id_;
};

// Extends Qt's own interface for the widget, which goes on handling the overlaid child widgets,
// with the painted parts as further children.
class BoardInterface final : public QAccessibleWidget {
public:
    BoardInterface(QWidget* board, BoardParts& parts) : QAccessibleWidget(board, QAccessible::List), parts_(parts) {}

    // The widgets laid over the board come first, then the parts.
    int childCount() const override { return Overlaid() + int(Parts().parts.size()); }
    // With two overlaid widgets and three parts, index 1 is a widget and index 3 is the second
    // part. An index out of range gives null.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (index < Overlaid()) return QAccessibleWidget::child(index);
        return parts_.PartInterface(Parts().parts[size_t(index - Overlaid())].id);
    }
    // Comparing pointers works because PartInterface returns the same object for an id as long as
    // that part stays.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    // The point and the rectangles are both in screen coordinates. Overlaid widgets are tried
    // first, as they cover the parts.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < Overlaid(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        for (int i = childCount() - 1; i >= Overlaid(); --i)  // later parts lie on top of earlier ones
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const AccessibleParts& parts = Parts();
        // A focus id that matches no part leaves the answer to Qt, which looks among the real
        // widgets.
        if (!FindPart(parts, parts.focus)) return QAccessibleWidget::focusChild();
        return parts_.PartInterface(parts.focus);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("Доска");
        return QAccessibleWidget::text(t);
    }

private:
    const AccessibleParts& Parts() const { return parts_.parts(); }
    int Overlaid() const { return QAccessibleWidget::childCount(); }

    BoardParts& parts_;
};

// Qt offers the factory other objects too; null for those without BoardParts lets it look
// elsewhere for an interface. The widget test comes first, as the cast below relies on it.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    BoardParts* parts = object && object->isWidgetType() ? PartsOf(object) : nullptr;
    return parts ? new BoardInterface(static_cast<QWidget*>(object), *parts) : nullptr;
}

// Taking an rvalue lets callers pass a temporary, while Qt wants a pointer to the event.
void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

}  // namespace

BoardParts::BoardParts(QWidget& board) : board_(board) {
    // The factory serves every board, so the static makes sure it is installed once, with the
    // first BoardParts.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
    board.setProperty(kPartsProperty, QVariant::fromValue(static_cast<void*>(this)));
}

// The property goes first, so that the factory can no longer reach this object. The items refer to
// it and are deleted here, before it is gone.
BoardParts::~BoardParts() {
    board_.setProperty(kPartsProperty, QVariant());
    for (const auto& [id, handle] : interfaces_) QAccessible::deleteAccessibleInterface(handle);
}

// Qt's registry owns the item, and only its handle is kept here. It must therefore be released
// through deleteAccessibleInterface, never with delete.
QAccessibleInterface* BoardParts::PartInterface(int64_t id) {
    if (const auto it = interfaces_.find(id); it != interfaces_.end())
        return QAccessible::accessibleInterface(it->second);
    auto* made = new PartItem(*this, id);
    interfaces_[id] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void BoardParts::Set(AccessibleParts parts) {
    // The new parts are in place before any event goes out, so a reader that asks back at once
    // gets the new values.
    const AccessibleParts before = std::exchange(parts_, std::move(parts));
    // No screen reader listens and none has asked after a part: no one to tell.
    if (!QAccessible::isActive() && interfaces_.empty()) return;
    // Starts with all the new parts and loses each one that was there before, so the created ones
    // remain. From ids 1, 2 to 2, 3: 1 is destroyed, 2 is compared and removed, 3 is left. The
    // pointers go into parts_, which must stay unchanged meanwhile.
    std::unordered_map<int64_t, const AccessiblePart*> now;
    for (const AccessiblePart& part : parts_.parts) now.emplace(part.id, &part);
    for (const AccessiblePart& was : before.parts) {
        const auto found = now.find(was.id);
        if (found == now.end()) {
            // The event needs the item, so it is sent before the deletion. PartInterface makes one
            // if nobody had asked for it, which also ensures that the handle looked up next
            // exists.
            Send(QAccessibleEvent(PartInterface(was.id), QAccessible::ObjectDestroyed));
            QAccessible::deleteAccessibleInterface(interfaces_[was.id]);
            interfaces_.erase(was.id);
            continue;
        }
        const AccessiblePart& part = *found->second;
        if (part.selected != was.selected) {
            QAccessible::State changed;
            // This marks which state changed, not its new value, so it is true for a deselected
            // part as well.
            changed.selected = true;
            Send(QAccessibleStateChangeEvent(PartInterface(was.id), changed));
            Send(QAccessibleEvent(PartInterface(was.id),
                                  part.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove));
        }
        if (part.name != was.name) Send(QAccessibleEvent(PartInterface(was.id), QAccessible::NameChanged));
        if (part.description != was.description)
            Send(QAccessibleEvent(PartInterface(was.id), QAccessible::DescriptionChanged));
        now.erase(found);
    }
    for (const AccessiblePart& part : parts_.parts)  // in their order, those that were not there
        if (now.contains(part.id)) Send(QAccessibleEvent(PartInterface(part.id), QAccessible::ObjectCreated));
    if (parts_.parts.size() != before.parts.size()) Send(QAccessibleEvent(&board_, QAccessible::ObjectReorder));
    // Sent last, so that a part both new and focused has been announced as created before the
    // focus moves to it.
    if (parts_.focus != before.focus && FindPart(parts_, parts_.focus))
        Send(QAccessibleEvent(PartInterface(parts_.focus), QAccessible::Focus));
}
