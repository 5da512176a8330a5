#include "platform/ui/qt/board_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/conversions.h"

namespace {

const AccessiblePart* FindPart(const AccessibleParts& parts, int64_t id) {
    const auto it =
        std::find_if(parts.parts.begin(), parts.parts.end(), [id](const AccessiblePart& p) { return p.id == id; });
    return it == parts.parts.end() ? nullptr : &*it;
}

class PartItem final : public QAccessibleInterface {
public:
    PartItem(BoardWidget& board, int64_t id) : board_(&board), id_(id) {}

    bool isValid() const override { return Part() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_.data()); }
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
        const int32_t dpi = board_->Dpi();
        auto screen = [dpi](int32_t v) { return int(int64_t(v) * kScreenDpi / dpi); };
        const QPoint topLeft = board_->mapToGlobal(QPoint(screen(part->rect.left), screen(part->rect.top)));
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
        s.focused = board_->accessibleParts().parts().focus == id_;
        return s;
    }

private:
    const AccessiblePart* Part() const { return board_ ? FindPart(board_->accessibleParts().parts(), id_) : nullptr; }

    QPointer<BoardWidget> board_;
    int64_t id_;
};

class BoardInterface final : public QAccessibleWidget {
public:
    explicit BoardInterface(BoardWidget* board) : QAccessibleWidget(board, QAccessible::List), board_(*board) {}

    int childCount() const override { return int(Parts().parts.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return board_.accessibleParts().PartInterface(Parts().parts[size_t(index)].id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i)  // later parts lie on top of earlier ones
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const AccessibleParts& parts = Parts();
        if (!FindPart(parts, parts.focus)) return QAccessibleWidget::focusChild();
        return board_.accessibleParts().PartInterface(parts.focus);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("Доска");
        return QAccessibleWidget::text(t);
    }

private:
    const AccessibleParts& Parts() const { return board_.accessibleParts().parts(); }

    BoardWidget& board_;
};

QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    auto* board = dynamic_cast<BoardWidget*>(object);
    return board ? new BoardInterface(board) : nullptr;
}

void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

}  // namespace

BoardParts::BoardParts(BoardWidget& board) : board_(board) {}

BoardParts::~BoardParts() {
    for (const auto& [id, handle] : interfaces_) QAccessible::deleteAccessibleInterface(handle);
}

QAccessibleInterface* BoardParts::PartInterface(int64_t id) {
    if (const auto it = interfaces_.find(id); it != interfaces_.end())
        return QAccessible::accessibleInterface(it->second);
    auto* made = new PartItem(board_, id);
    interfaces_[id] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void BoardParts::Set(AccessibleParts parts) {
    const AccessibleParts before = std::exchange(parts_, std::move(parts));
    for (const AccessiblePart& was : before.parts) {
        const AccessiblePart* now = FindPart(parts_, was.id);
        if (!now) {
            Send(QAccessibleEvent(PartInterface(was.id), QAccessible::ObjectDestroyed));
            QAccessible::deleteAccessibleInterface(interfaces_[was.id]);
            interfaces_.erase(was.id);
            continue;
        }
        if (now->selected != was.selected) {
            QAccessible::State changed;
            changed.selected = true;
            Send(QAccessibleStateChangeEvent(PartInterface(was.id), changed));
            Send(QAccessibleEvent(PartInterface(was.id),
                                  now->selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove));
        }
        if (now->name != was.name) Send(QAccessibleEvent(PartInterface(was.id), QAccessible::NameChanged));
        if (now->description != was.description)
            Send(QAccessibleEvent(PartInterface(was.id), QAccessible::DescriptionChanged));
    }
    for (const AccessiblePart& now : parts_.parts)
        if (!FindPart(before, now.id)) Send(QAccessibleEvent(PartInterface(now.id), QAccessible::ObjectCreated));
    if (parts_.parts.size() != before.parts.size()) Send(QAccessibleEvent(&board_, QAccessible::ObjectReorder));
    if (parts_.focus != before.focus && FindPart(parts_, parts_.focus))
        Send(QAccessibleEvent(PartInterface(parts_.focus), QAccessible::Focus));
}

void InstallBoardAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}
