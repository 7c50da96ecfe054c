#pragma once
// Menu commands whose screens and work are not built yet. They stay in the menus, so
// the program has its full shape, and choosing one says so. This is the one list:
// a command leaves it when its work is built (a screen's command also needs the
// screen in the window registry).

#include <QString>

#include "data/main_menu.h"

namespace quillfen::app {

bool NotAvailableYet(MenuCommand command);
// "<command> is not available yet."
QString NotAvailableYetMessage(const QString& what);

}  // namespace quillfen::app
