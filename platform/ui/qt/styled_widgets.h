// Qt widgets made as the program's style and state words ask, for the
// toolbar and the dialogs.
#pragma once

#include <cstdint>

#include "platform/ui/toolbar.h"

class QAction;
class QToolBar;
class QTreeWidget;
class QWidget;

// Adds a button of the model to the bar: a separator (null), or an action
// with the button's image cut from the strip, its check style and states.
QAction* AddToolbarButton(QToolBar& bar, const Toolbar& model, const ToolbarButton& button);

// A list view of the LVS_* style, with no columns yet.
QTreeWidget* MakeListView(uint32_t style, QWidget* parent);
