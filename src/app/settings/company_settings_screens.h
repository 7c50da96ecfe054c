#pragma once
// The "Company Information", "Custom Field and List Names" and "Identifiers" windows:
// each the company settings window with its own fields.

#include <QWidget>

#include "app/screen_context.h"

namespace quillfen::app {

QWidget* CreateCompanyInformationWindow(ScreenContext& context);
QWidget* CreateCustomNamesWindow(ScreenContext& context);
QWidget* CreateIdentifiersWindow(ScreenContext& context);

}  // namespace quillfen::app
