#pragma once
// The "Reports" child window: the report definitions by type, one tab per type, with
// the selected report's description, and the buttons that preview ("&Display"), print,
// extract ("E&xcel") or set the filters of the selected report. The "Pools" tab and the
// large-business reports show only for a large business or a file of the later regime.

#include <QWidget>

#include <vector>

#include "app/screen_context.h"
#include "reports/report_definition.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace quillfen::app {

class ReportsWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Reports";
    static constexpr int kHelpScreen = 1033;
    enum Column { kTitle, kType, kIndex };

    explicit ReportsWindow(ScreenContext& context, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Shows the tab of a report type; false when the tab is not shown for this file.
    bool ShowTab(const QString& type);
    QString CurrentType() const;
    // The titles listed on the current tab, in their order.
    QStringList ListedTitles() const;
    // Makes a listed report current; false when it is not listed.
    bool SelectReport(const QString& title);
    // The current row's definition; nullptr when no row is current.
    const reports::AReportList* CurrentReport() const;
    bool IsBusy() const { return busy_; }

    QTabBar* Tabs() const { return tabs_; }
    QLabel* Description() const { return description_; }
    QTableWidget* Grid() const { return grid_; }
    QPushButton* DisplayButton() const { return display_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* ExcelButton() const { return excel_; }
    QPushButton* FiltersButton() const { return filters_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* HelpButton() const { return help_; }

  public slots:
    void Display();
    void Print();
    void Excel();
    void Filters();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillGrid();
    void CurrentRowChanged();
    void Run(bool preview, bool excel);

    ScreenContext context_;
    const reports::ReportDefinitions* definitions_ = nullptr;
    bool large_business_reports_ = false;
    bool busy_ = false;
    QTabBar* tabs_ = nullptr;
    QLabel* description_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* display_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* excel_ = nullptr;
    QPushButton* filters_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
};

QWidget* CreateReportsWindow(ScreenContext& context);

}  // namespace quillfen::app
