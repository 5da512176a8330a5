/*
 * Shows the parts drawn on a surface widget to assistive tools as the items of a list, though no
 * widgets exist for them. SurfaceParts marks the widget with an object name and a property holding
 * its own address; the factory recognises the mark and makes the list interface. List and items
 * read the window's accessible data at each query, finding parts by id. Announce compares that
 * data with what it last reported and sends Qt the differences, so it has to be called after the
 * data changes.
 */
#include "platform/ui/qt/surface_accessible.h"

#include <QAccessibleWidget>
#include <QWindow>

#include <algorithm>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/window.h"

namespace {

// Gives null for missing parts or an unknown id. The result points into the vector, so it must not
// be kept once the parts may change.
const AccessiblePart* FindPart(const AccessibleParts* parts, int64_t id) {
    if (!parts) return nullptr;
    const auto it =
        std::find_if(parts->parts.begin(), parts->parts.end(), [id](const AccessiblePart& p) { return p.id == id; });
    return it == parts->parts.end() ? nullptr : &*it;
}

// The property is the one link from the widget back to its SurfaceParts. It yields null for an
// unmarked widget and after the SurfaceParts destructor has cleared it.
SurfaceParts* PartsOf(QWidget* surface) {
    return surface ? static_cast<SurfaceParts*>(surface->property("tanzuriParts").value<void*>()) : nullptr;
}

// Holds an id and not a pointer to its part, so it can outlive changes to the list. Each query
// looks the part up again; once the id is gone the item reports itself invalid and its texts and
// rectangle are empty.
class PartItem final : public QAccessibleInterface {
public:
    PartItem(QWidget& surface, int64_t id) : surface_(&surface), id_(id) {}

    bool isValid() const override { return Part() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return surface_ ? surface_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(surface_.data()); }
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

    QRect rect() const override {
        const AccessiblePart* part = Part();
        if (!part || !surface_) return {};
        // Part rectangles are relative to the surface, while accessibility wants screen
        // coordinates. The right and bottom edges lie outside the part: left 10 and right 50 make
        // a width of 40.
        const QPoint topLeft = surface_->mapToGlobal(QPoint(part->rect.left, part->rect.top));
        return {topLeft, QSize(part->rect.right - part->rect.left, part->rect.bottom - part->rect.top)};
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
        const SurfaceParts* owner = PartsOf(surface_.data());
        s.focused = owner && owner->parts() && owner->parts()->focus == id_;
        return s;
    }

private:
    const AccessiblePart* Part() const {
        const SurfaceParts* owner = PartsOf(surface_.data());
        return owner ? FindPart(owner->parts(), id_) : nullptr;
    }

    QPointer<QWidget> surface_;
    int64_t id_;
};

class SurfaceInterface final : public QAccessibleWidget {
public:
    explicit SurfaceInterface(QWidget* surface) : QAccessibleWidget(surface, QAccessible::List) {}

    // The bars laid over the surface come first, then the parts.
    int childCount() const override { return Bars() + PartCount(); }
    // With two bars and three parts, indexes 0 and 1 are the bars and index 3 is the second part.
    // The parts are checked again here, so an index past the end gives null.
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index < Bars()) return QAccessibleWidget::child(index);
        const AccessibleParts* parts = Parts();
        const size_t part = size_t(index - Bars());
        if (!parts || part >= parts->parts.size()) return nullptr;
        return PartsOf(widget())->PartInterface(parts->parts[part].id);
    }
    // Comparing pointers works because PartInterface returns the same object for an id as long as
    // it is registered.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < Bars(); ++i)  // the bars lie over the board
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        for (int i = childCount() - 1; i >= Bars(); --i)  // later parts lie on top of earlier ones
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const AccessibleParts* parts = Parts();
        // A negative focus, or one that names no present part, means that no part has the focus,
        // and the widget's own answer is used.
        if (!parts || parts->focus < 0 || !FindPart(parts, parts->focus)) return QAccessibleWidget::focusChild();
        return PartsOf(widget())->PartInterface(parts->focus);
    }
    QString text(QAccessible::Text t) const override {
        // A name set on the widget itself wins over this default.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("Доска");
        return QAccessibleWidget::text(t);
    }

private:
    const AccessibleParts* Parts() const {
        const SurfaceParts* owner = PartsOf(widget());
        return owner ? owner->parts() : nullptr;
    }
    int Bars() const { return QAccessibleWidget::childCount(); }
    int PartCount() const {
        const AccessibleParts* parts = Parts();
        return parts ? int(parts->parts.size()) : 0;
    }
};

QAccessibleInterface* SurfaceFactory(const QString&, QObject* object) {
    // The type is checked before the cast below. Null tells Qt that this factory does not handle
    // the object, leaving it to the others.
    if (!object || !object->isWidgetType() || object->objectName() != QLatin1String(SurfaceParts::OBJECT_NAME))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return PartsOf(widget) ? new SurfaceInterface(widget) : nullptr;
}

// Takes a temporary, as Qt needs the event just for the length of the call.
void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

}  // namespace

// The surface is held by reference and must outlive this object, whose destructor still writes to
// it. The marks have to be set before Qt first asks for the surface's interface, since Qt keeps
// the one it has made.
SurfaceParts::SurfaceParts(QWidget& surface) : surface_(surface) {
    surface.setObjectName(QLatin1String(OBJECT_NAME));
    surface.setProperty("tanzuriParts", QVariant::fromValue(static_cast<void*>(this)));
}

SurfaceParts::~SurfaceParts() {
    // Clearing the property first makes lookups through the surface fail from here on, so nothing
    // reaches this object while its items are deleted.
    surface_.setProperty("tanzuriParts", QVariant());
    for (const auto& [id, handle] : interfaces_) QAccessible::deleteAccessibleInterface(handle);
}

const AccessibleParts* SurfaceParts::parts() const { return window_ ? &window_->accessible : nullptr; }

// Items are made when first asked for. Registering hands the item to Qt, which is why the map
// keeps its id and not the pointer, and why removal goes through deleteAccessibleInterface.
QAccessibleInterface* SurfaceParts::PartInterface(int64_t id) {
    if (const auto it = interfaces_.find(id); it != interfaces_.end())
        return QAccessible::accessibleInterface(it->second);
    auto* made = new PartItem(surface_, id);
    interfaces_[id] = QAccessible::registerAccessibleInterface(made);
    return made;
}

// Without a window the parts count as empty, so those reported earlier are announced as destroyed.
void SurfaceParts::Announce() {
    const AccessibleParts now = window_ ? window_->accessible : AccessibleParts{};
    for (const AccessiblePart& before : announced_.parts) {
        const AccessiblePart* after = FindPart(&now, before.id);
        if (!after) {
            // The event needs a live interface, so it is sent before the deletion. PartInterface
            // also makes the item if nobody had asked for it, which guarantees the map entry used
            // next.
            Send(QAccessibleEvent(PartInterface(before.id), QAccessible::ObjectDestroyed));
            QAccessible::deleteAccessibleInterface(interfaces_[before.id]);
            interfaces_.erase(before.id);
            continue;
        }
        if (after->selected != before.selected) {
            QAccessible::State changed;
            // This names the state that changed, not its new value, so it is true for a deselected
            // part as well. Listeners read the new value from the item's state.
            changed.selected = true;
            Send(QAccessibleStateChangeEvent(PartInterface(before.id), changed));
            Send(QAccessibleEvent(PartInterface(before.id),
                                  after->selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove));
        }
        if (after->name != before.name) Send(QAccessibleEvent(PartInterface(before.id), QAccessible::NameChanged));
        if (after->description != before.description)
            Send(QAccessibleEvent(PartInterface(before.id), QAccessible::DescriptionChanged));
    }
    for (const AccessiblePart& after : now.parts)
        if (!FindPart(&announced_, after.id))
            Send(QAccessibleEvent(PartInterface(after.id), QAccessible::ObjectCreated));
    if (now.parts.size() != announced_.parts.size()) Send(QAccessibleEvent(&surface_, QAccessible::ObjectReorder));
    // A focus that moves to nothing, or to an id not in the list, is not announced.
    if (now.focus != announced_.focus && FindPart(&now, now.focus))
        Send(QAccessibleEvent(PartInterface(now.focus), QAccessible::Focus));
    announced_ = now;
}

void InstallSurfaceAccessibility() {
    // The static initialiser runs once, so calling this for each new surface installs a single
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(SurfaceFactory);
        return true;
    }();
    (void)installed;
}
