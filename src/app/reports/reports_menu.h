#pragma once
// The report entries of the Reports menu: one submenu per report type, in the order
// the definitions first name it, and in each an entry per report title.

#include <functional>
#include <string>
#include <vector>

#include "reports/report_definition.h"

class QMenu;

namespace quillfen::app {

// Adds the submenus to `menu` and returns them. Choosing an entry calls `run` with the
// report's title (the caption shows the title as it is: an "&" in it is no access key).
std::vector<QMenu*> BuildReportsMenu(QMenu& menu, const reports::ReportDefinitions& definitions,
                                     std::function<void(const std::string& title)> run);

}  // namespace quillfen::app
