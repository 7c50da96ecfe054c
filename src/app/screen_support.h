#pragma once
// Small pieces every child-window screen uses: closing its child window, money in the
// display format, and a row of push buttons.

#include <QString>

#include <functional>

#include "app/widgets/close_screen.h"
#include "common/money.h"
#include "common/program_settings.h"

class QBoxLayout;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace quillfen::app {

class MainWindow;

// Opens the help for a screen number (the main window's ShowHelp).
using ShowHelpFunction = std::function<void(int help_screen)>;

// Asks every open window with a Refresh() slot (the lists) to read the file again,
// after a screen changed what they show.
void RefreshOpenLists(MainWindow& main);

// Money as every window shows it: "#,0.00", with "$" when the preference asks.
QString MoneyText(Money value, const ProgramSettings& settings);
// The same with zero shown blank (journal columns).
QString MoneyTextBlankZero(Money value, const ProgramSettings& settings);

// A push button added to a layout, named for tests, never the default by accident.
QPushButton* AddButton(QBoxLayout* layout, const QString& text, const char* name);

// A table of whole rows, read only, one row selectable at a time.
void SetUpListTable(QTableWidget* table, const QStringList& headers);
// A cell item that cannot be edited in place.
QTableWidgetItem* ListItem(const QString& text, bool right_aligned = false);

}  // namespace quillfen::app
