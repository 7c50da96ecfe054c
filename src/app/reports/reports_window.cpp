/*
 * Builds the Reports screen from the shared report definitions and the company file's state, lists
 * the definitions of the current tab's type in a table, and previews, prints, extracts or sets
 * filters for the current row. Each row keeps the definition's position in the full list in a
 * hidden column, which is how CurrentReport maps the row back to its definition. FillGrid runs on
 * every tab change and ends with CurrentRowChanged, which sets the description and the buttons'
 * visibility and enablement from the current definition and the file's access rights. Run uses
 * busy_ so that only one report runs at a time.
 */
#include "app/reports/reports_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/reports/print_report.h"
#include "app/screen_support.h"

namespace quillfen::app {

ReportsWindow::ReportsWindow(ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setWindowTitle(ToQt(kCaption));
    std::string error;
    // When no definitions come back, definitions_ stays null: FillGrid then lists no rows and
    // CurrentReport returns nullptr.
    definitions_ = reports::SharedReportDefinitions(error);
    const CompanyFileState& state = context_.file.State();
    // This is decided once, here; it hides the Pools tab below and makes FillGrid skip definitions
    // flagged for large businesses.
    large_business_reports_ = reports::ShowsLargeBusinessReports(state.IsLargeBusiness,
                                                                 state.CurrentYear, state.EndMonth);

    tabs_ = new QTabBar;
    for (const std::string_view type : reports::kReportTypes) {
        const int tab = tabs_->addTab(ToQt(type));
        // A hidden tab stays in the bar, so tab indexes still follow kReportTypes; ShowTab refuses
        // to switch to a hidden tab.
        if (type == "Pools") tabs_->setTabVisible(tab, large_business_reports_);
    }
    description_ = new QLabel;
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the panel at least three lines of text tall, plus 8 pixels for the frame and margin.
    description_->setMinimumHeight(description_->fontMetrics().lineSpacing() * 3 + 8);
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setMargin(6);
    grid_ = new QTableWidget;
    SetUpListTable(grid_, {tr("Report"), tr("Type"), QString()});
    // This column holds each row's position in definitions_->List(); CurrentReport reads it back
    // and it is never shown.
    grid_->setColumnHidden(kIndex, true);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setSectionResizeMode(kTitle, QHeaderView::Stretch);
    grid_->setColumnWidth(kType, 170);

    auto* buttons = new QHBoxLayout;
    display_ = AddButton(buttons, tr("&Display"), "display");
    print_ = AddButton(buttons, tr("&Print"), "print");
    excel_ = AddButton(buttons, tr("E&xcel"), "excel");
    filters_ = AddButton(buttons, tr("Fi&lters"), "filters");
    buttons->addStretch(1);
    close_ = AddButton(buttons, tr("Cl&ose"), "close");
    help_ = AddButton(buttons, tr("&Help"), "help");
    const AccessRights& rights = state.Rights;
    // These first states are replaced by CurrentRowChanged, which FillGrid calls at the end of the
    // constructor and which also requires a current row.
    display_->setEnabled(rights.CanReport);
    print_->setEnabled(rights.CanReport);
    excel_->setEnabled(rights.CanExport);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(description_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    setTabOrder(tabs_, grid_);

    connect(tabs_, &QTabBar::currentChanged, this, &ReportsWindow::FillGrid);
    connect(grid_, &QTableWidget::currentCellChanged, this, &ReportsWindow::CurrentRowChanged);
    // Double-clicking a row opens its filters, not the preview.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &ReportsWindow::Filters);
    connect(display_, &QPushButton::clicked, this, &ReportsWindow::Display);
    connect(print_, &QPushButton::clicked, this, &ReportsWindow::Print);
    connect(excel_, &QPushButton::clicked, this, &ReportsWindow::Excel);
    connect(filters_, &QPushButton::clicked, this, &ReportsWindow::Filters);
    connect(close_, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(help_, &QPushButton::clicked, this, [this] { context_.main.ShowHelp(kHelpScreen); });
    FillGrid();
}

QSize ReportsWindow::sizeHint() const {
    return {720, 520};
}

QString ReportsWindow::CurrentType() const {
    return tabs_->tabText(tabs_->currentIndex());
}

bool ReportsWindow::ShowTab(const QString& type) {
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        if (tabs_->tabText(tab) == type && tabs_->isTabVisible(tab)) {
            tabs_->setCurrentIndex(tab);
            return true;
        }
    }
    return false;
}

void ReportsWindow::FillGrid() {
    // The table is cleared first because it is refilled on every tab change.
    grid_->setRowCount(0);
    const std::string type = ToStd(CurrentType());
    if (definitions_) {
        const std::vector<reports::AReportList>& list = definitions_->List();
        for (size_t i = 0; i < list.size(); ++i) {
            const reports::AReportList& report = list[i];
            if (report.sType != type || (report.flgLargeBusiness && !large_business_reports_)) {
                continue;
            }
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            grid_->setItem(row, kTitle, ListItem(ToQt(report.sTitle)));
            grid_->setItem(row, kType, ListItem(ToQt(report.sType + " Report")));
            // This stores i, the position in the full list, not the row number: if the tab's
            // reports sit at positions 4 and 9, rows 0 and 1 store "4" and "9".
            grid_->setItem(row, kIndex, ListItem(QString::number(i)));
        }
    }
    // A tab with no reports hides the table; with no current row, CurrentRowChanged then disables
    // Display, Print and Excel.
    grid_->setVisible(grid_->rowCount() > 0);
    if (grid_->rowCount() > 0) {
        grid_->setCurrentCell(0, kTitle);
    }
    CurrentRowChanged();
}

QStringList ReportsWindow::ListedTitles() const {
    QStringList titles;
    for (int row = 0; row < grid_->rowCount(); ++row) titles << grid_->item(row, kTitle)->text();
    return titles;
}

bool ReportsWindow::SelectReport(const QString& title) {
    // indexOf gives -1 for a title that is not on the current tab.
    const int row = static_cast<int>(ListedTitles().indexOf(title));
    if (row < 0) return false;
    grid_->setCurrentCell(row, kTitle);
    return true;
}

const reports::AReportList* ReportsWindow::CurrentReport() const {
    const int row = grid_->currentRow();
    // This is also null while the table has no current row, for example on an empty tab.
    if (!definitions_ || row < 0 || row >= grid_->rowCount()) return nullptr;
    // The stored position is checked against the list size below, so a position that is out of
    // range yields nullptr instead of an element.
    const size_t index = grid_->item(row, kIndex)->text().toULongLong();
    const std::vector<reports::AReportList>& list = definitions_->List();
    return index < list.size() ? &list[index] : nullptr;
}

void ReportsWindow::CurrentRowChanged() {
    const reports::AReportList* report = CurrentReport();
    description_->setText(report ? ToQt(report->sDescription) : QString());
    // Filters shows only for a report that asks for any filter, and Excel only for one marked for
    // it.
    filters_->setVisible(report && report->AsksAnyFilter());
    excel_->setVisible(report && report->flgExcel);
    const bool chosen = report != nullptr;
    const AccessRights& rights = context_.file.State().Rights;
    display_->setEnabled(chosen && rights.CanReport);
    print_->setEnabled(chosen && rights.CanReport);
    excel_->setEnabled(chosen && rights.CanExport);
}

void ReportsWindow::Run(bool preview, bool excel) {
    const reports::AReportList* report = CurrentReport();
    // A second click while a report runs is ignored.
    if (!report || busy_) return;
    // busy_ stays set for the whole PrintReport call, which also keeps Filters from opening
    // meanwhile.
    busy_ = true;
    const std::string title = report->sTitle;
    PrintReport(context_.main.ReportContext(), title, preview, excel, true);
    busy_ = false;
}

void ReportsWindow::Display() {
    // The button's state is checked here too, because the Enter key calls Display directly even
    // while the button is disabled.
    if (display_->isEnabled()) Run(true, false);
}

void ReportsWindow::Print() {
    if (print_->isEnabled()) Run(false, false);
}

void ReportsWindow::Excel() {
    // Excel also requires the button to be visible: it is hidden for reports without Excel output,
    // while its enabled state follows only the rights and the selection.
    if (excel_->isEnabled() && excel_->isVisible()) Run(false, true);
}

void ReportsWindow::Filters() {
    const reports::AReportList* report = CurrentReport();
    if (!report || busy_) return;
    ShowReportFilters(context_.main.ReportContext(), *report);
}

void ReportsWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            context_.main.ShowHelp(kHelpScreen);
            return;
        case Qt::Key_Escape:
            CloseScreen(this);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses the focused push button, since none of them is the default (see
            // AddButton); anywhere else, such as in the table, it previews the current report.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
            } else {
                Display();
            }
            return;
        default:
            break;
    }
    // Keys not handled above go to QWidget's own handling.
    QWidget::keyPressEvent(event);
}

QWidget* CreateReportsWindow(ScreenContext& context) {
    return new ReportsWindow(context);
}

}  // namespace quillfen::app
