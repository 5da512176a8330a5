// The client surface to a screen reader: a list with one item per part the
// program described (AccessibleParts), and the events that tell a reader
// what changed: the focus, a selection, a part gone or come.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>

#include "platform/ui/accessible.h"

class Window;

// Kept by the surface widget; gives each part one interface for its life.
class SurfaceParts {
public:
    // The widget's object name that the factory recognises.
    static constexpr const char* OBJECT_NAME = "tanzuri-surface";

    explicit SurfaceParts(QWidget& surface);
    ~SurfaceParts();
    SurfaceParts(const SurfaceParts&) = delete;
    SurfaceParts& operator=(const SurfaceParts&) = delete;

    void Attach(const Window* window) { window_ = window; }
    // The window's parts changed: sends the events and forgets the parts gone.
    void Announce();

    const AccessibleParts* parts() const;
    QWidget& surface() const { return surface_; }
    QAccessibleInterface* PartInterface(int64_t id);

private:
    QWidget& surface_;
    const Window* window_ = nullptr;
    AccessibleParts announced_;
    std::map<int64_t, QAccessible::Id> interfaces_;
};

// Installs the factory that gives a surface widget its interface (once).
void InstallSurfaceAccessibility();
