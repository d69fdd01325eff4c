// One widget per component kind, named after its component.  Menus, viewers
// and the selector are made by the window that holds them.
#pragma once

#include "shell/form_design.h"

class QWidget;

namespace app {

QWidget* createWidget(const shell::Component& component, QWidget* parent);

} // namespace app
