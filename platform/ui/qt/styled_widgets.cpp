/*
 * Turns the style and state bits of the program's toolbar buttons and list views into settings of
 * Qt actions and tree widgets.
 */
#include "platform/ui/qt/styled_widgets.h"

#include <QAction>
#include <QHeaderView>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidget>

#include "platform/ui/qt/conversions.h"
#include "platform/ui/styles.h"

QAction* AddToolbarButton(QToolBar& bar, const Toolbar& model, const ToolbarButton& button) {
    // Tested first, so a separator's image and state are not looked at; callers must expect the
    // null.
    if (button.style & TBSTYLE_SEP) {
        bar.addSeparator();
        return nullptr;
    }
    const auto image = ToolbarImage(model, button.image);
    // Without an image the action is still added, with an empty icon.
    QAction* action = bar.addAction(image ? QIcon(QPixmap::fromImage(ToImage(*image))) : QIcon(), QString());
    action->setCheckable(button.style & TBSTYLE_CHECK);
    action->setChecked(button.state & TBSTATE_CHECKED);
    action->setEnabled(button.state & TBSTATE_ENABLED);
    return action;
}

// A tree without root decoration looks like a flat list. Uniform heights let Qt measure one row
// for all, so rows must not differ in height.
QTreeWidget* MakeListView(uint32_t style, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    list->header()->setSectionsClickable(false);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(true);  // the last column takes what the others leave
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderHidden(true);
    return list;
}
