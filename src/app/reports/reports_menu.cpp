/*
 * Groups the report definitions into submenus by type and adds one action per title, each wired to
 * the run callback; the submenus come back in the order their types first appear.
 */
#include "app/reports/reports_menu.h"

#include <QAction>
#include <QMenu>

#include <map>

#include "app/qt_text.h"

namespace quillfen::app {

std::vector<QMenu*> BuildReportsMenu(QMenu& menu, const reports::ReportDefinitions& definitions,
                                     std::function<void(const std::string& title)> run) {
    std::vector<QMenu*> submenus;
    std::map<std::string, QMenu*> by_type;
    for (const reports::AReportList& report : definitions.List()) {
        // Indexing the map creates a null entry for a type not seen yet, so the check below adds
        // that type's submenu only once.
        QMenu*& submenu = by_type[report.sType];
        if (!submenu) {
            submenu = menu.addMenu(ToQt(report.sType));
            submenus.push_back(submenu);
        }
        QString caption = ToQt(report.sTitle);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = submenu->addAction(caption);
        const std::string title = report.sTitle;
        QObject::connect(action, &QAction::triggered, &menu, [run, title] { run(title); });
    }
    return submenus;
}

}  // namespace quillfen::app
