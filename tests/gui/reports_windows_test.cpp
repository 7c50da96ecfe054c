// The desktop's reports: the "Reports" screen by type and regime, the "Report Filters"
// dialog's panels and what "&OK" and "&Defaults" do to the report filter, the preview
// with its pages, printing and saving, the Reports menu and the print buttons of the
// list windows.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/reports/print_report.h"
#include "app/reports/report_filters_dialog.h"
#include "app/reports/report_output.h"
#include "app/reports/report_preview_window.h"
#include "app/reports/reports_window.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/list_window_frame.h"
#include "common/clock.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"

namespace quillfen::test {

using app::FilterPanel;
using app::ReportFiltersDialog;
using app::ReportPreviewWindow;
using app::ReportsWindow;
using app::ToStd;
using reports::Ask;

namespace {

// Every test needs the definitions, so a failure to load them ends the whole test run through
// qFatal, with the error text returned in error.
const reports::ReportDefinitions& Definitions() {
    std::string error;
    const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
    if (!definitions) qFatal("no report definitions: %s", error.c_str());
    return *definitions;
}

// A definition that asks the given questions, for the dialog alone.
reports::AReportList Asking(std::initializer_list<Ask> asks, int levels = 1,
                            const std::string& title = "Test Report") {
    // Only the given asks are set to true in the array indexed by Ask; the rest stay false, so the
    // filters dialog shows just the panels for those questions.
    reports::AReportList report;
    report.sTitle = title;
    report.sType = "Asset";
    report.DATAReportLevels = levels;
    // levels becomes DATAReportLevels, which sets how many columns the report-level picker has.
    for (const Ask ask : asks) report.asks[static_cast<int>(ask)] = true;
    return report;
}

// Compares the first five bytes with the PDF header; a file that is missing or cannot be opened
// also gives false, so output that was never written fails the check.
bool StartsLikeAPdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

}  // namespace

// Every slot runs with today fixed at 14 March 2025 and a new shell; the report filter is shared,
// so values a slot sets in it can still be there when later dialogs are built.
class ReportsWindowsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;

    // The file is named after its year, such as "R2025.DAT"; messages from opening it are cleared,
    // so LastMessage only sees what the test itself causes.
    void Open(int year = 2025, bool sbe = true, bool large = false) {
        const std::string path = MakeCompanyFile(folder_->File("R" + std::to_string(year) + ".DAT"),
                                                 year, sbe, "Test Company Pty Ltd", large);
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(path)));
        shell_->prompter.messages.clear();
    }
    // qobject_cast gives null if DisplayForm returns something other than a ReportsWindow.
    ReportsWindow* Screen() {
        return qobject_cast<ReportsWindow*>(shell_->window->DisplayForm("Reports"));
    }
    // Returns an empty string when nothing was reported, so a comparison never reads past an empty
    // list.
    std::string LastMessage() const {
        const std::vector<std::string> texts =
            shell_->prompter.Texts(RecordingPrompter::Kind::Inform);
        return texts.empty() ? std::string() : texts.back();
    }
    // Enough accounts for the "Account List" to run over several pages.
    void AddAccounts(int count) {
        for (int i = 0; i < count; ++i) {
            shell_->file.Db().Execute(
                "INSERT INTO tblAccount (Account_Number, Account_Name, Account_Type, "
                "Account_Class, Account_Default) VALUES (?, ?, 1, 1, 0)",
                "9-" + std::to_string(1000 + i), "Extra account " + std::to_string(i));
        }
    }
    ReportPreviewWindow* Preview(const std::string& title) {
        // The arguments are title, display (true) or print (false), and whether to ask for filters
        // first; the last is false here, so no filters dialog opens.
        if (!shell_->window->PrintReport(title, true, false, false)) return nullptr;
        return app::LatestReportPreview(shell_->window.get());
    }

  private slots:
    // Fixing today keeps default dates, such as the start of the year, predictable;
    // filter_before_print is off, so PrintReport opens no filters dialog unless a slot turns it
    // on.
    void init() {
        SetFixedToday(Date::FromYMD(2025, 3, 14));
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        shell_->settings.Settings().filter_before_print = false;
        shell_->settings.Settings().import_export_folder = folder_->File("");
    }
    // The shell is released before the folder that holds its company file, and the real date is
    // restored.
    void cleanup() {
        shell_.reset();
        folder_.reset();
        SetFixedToday(std::nullopt);
    }

    // ---------------------------------------------------------------- the screen

    void tabsFollowTheRegimeAndTheBusinessSize_data() {
        // Pools appears for a large business in 2001 and for a small business in 2024, but not for
        // a small business in 2001.
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("pools");
        QTest::newRow("small business, 2001") << 2001 << false << false;
        QTest::newRow("large business, 2001") << 2001 << true << true;
        QTest::newRow("small business, 2024") << 2024 << false << true;
    }
    void tabsFollowTheRegimeAndTheBusinessSize() {
        QFETCH(int, year);
        QFETCH(bool, large);
        QFETCH(bool, pools);
        Open(year, false, large);
        ReportsWindow* screen = Screen();
        QVERIFY(screen);
        // There are always six tabs; ShowTab returns false when the tab is hidden.
        QCOMPARE(screen->Tabs()->count(), 6);
        QCOMPARE(screen->ShowTab("Pools"), pools);

        // Each tab lists its type's reports, the large-business ones only with the pools.
        for (const std::string_view type : reports::kReportTypes) {
            if (!screen->ShowTab(QString::fromUtf8(type.data(), type.size()))) continue;
            const QStringList listed = screen->ListedTitles();
            QCOMPARE(screen->Grid()->isVisibleTo(screen), !listed.isEmpty());
            for (const reports::AReportList& report : Definitions().List()) {
                if (report.sType != type) continue;
                // A report is listed unless it is a large-business report while the Pools tab is
                // hidden.
                QCOMPARE(listed.contains(QString::fromStdString(report.sTitle)),
                         !report.flgLargeBusiness || pools);
            }
        }

        QVERIFY(screen->ShowTab("Asset"));
        QVERIFY(screen->ListedTitles().contains("Asset List"));
        // The first listed report is selected, and its description and its "Asset Report" type
        // fill the screen.
        QCOMPARE(screen->Grid()->currentRow(), 0);
        const reports::AReportList* first =
            Definitions().Find(ToStd(screen->ListedTitles().front()));
        QCOMPARE(screen->Description()->text(), QString::fromStdString(first->sDescription));
        QCOMPARE(screen->Grid()->item(0, ReportsWindow::kType)->text(), QString("Asset Report"));
    }

    void buttonsFollowTheSelectedReportAndTheRights() {
        Open();
        // Export rights are taken away before the screen is made, so the Excel button below is
        // disabled while Display and Print stay enabled.
        shell_->file.MutableState().Rights.CanExport = false;
        ReportsWindow* screen = Screen();
        QVERIFY(screen->ShowTab("Journal"));

        // "Account List" asks nothing; "Transaction List" asks for its transactions.
        QVERIFY(screen->SelectReport("Account List"));
        QVERIFY(!screen->FiltersButton()->isVisibleTo(screen));
        QCOMPARE(screen->Description()->text(),
                 QString::fromStdString(Definitions().Find("Account List")->sDescription));
        QVERIFY(screen->SelectReport("Transaction List"));
        QVERIFY(screen->FiltersButton()->isVisibleTo(screen));
        for (const QString& title : screen->ListedTitles()) {
            screen->SelectReport(title);
            // Whether the Excel button is visible follows each definition's flgExcel; whether it
            // is enabled follows the rights.
            QCOMPARE(screen->ExcelButton()->isVisibleTo(screen),
                     Definitions().Find(ToStd(title))->flgExcel);
        }
        QVERIFY(screen->DisplayButton()->isEnabled());
        QVERIFY(screen->PrintButton()->isEnabled());
        QVERIFY(!screen->ExcelButton()->isEnabled());

        // The screen is closed before reporting rights are taken away, and Screen() is called
        // again after the change.
        shell_->window->CloseAllChildWindows();
        shell_->file.MutableState().Rights.CanReport = false;
        screen = Screen();
        QVERIFY(!screen->DisplayButton()->isEnabled());
        QVERIFY(!screen->PrintButton()->isEnabled());
        // A disabled button ignores a forced click too.
        screen->Display();
        QVERIFY(!app::LatestReportPreview(shell_->window.get()));
    }

    void displayPreviewsAndFiltersOpenTheDialog() {
        Open();
        ReportsWindow* screen = Screen();
        QVERIFY(screen->ShowTab("Journal"));
        QVERIFY(screen->SelectReport("Account List"));
        // The preview opens and the screen is no longer busy once the click has returned.
        screen->DisplayButton()->click();
        ReportPreviewWindow* preview = app::LatestReportPreview(shell_->window.get());
        QVERIFY(preview);
        QCOMPARE(preview->Data().title, std::string("Account List"));
        QVERIFY(!screen->IsBusy());

        int shown = 0;
        QString heading;
        // The runner stands in for the filters dialog: it counts each showing, keeps the heading
        // and rejects, so no report runs.
        app::ScopedFilterDialogRunner runner([&](ReportFiltersDialog& dialog) {
            ++shown;
            heading = dialog.Heading()->text();
            return int(QDialog::Rejected);
        });
        QVERIFY(screen->SelectReport("Transaction List"));
        screen->FiltersButton()->click();
        // Double-clicking the grid row opens the same dialog as the filters button, so two
        // showings are expected in all.
        emit screen->Grid()->cellDoubleClicked(screen->Grid()->currentRow(), 0);
        QCOMPARE(shown, 2);
        QCOMPARE(heading, QString("Transaction List"));

        // Excel extraction is another piece of work.
        screen->Excel();
        // The message is only checked when the definition allows Excel output.
        if (Definitions().Find("Transaction List")->flgExcel) {
            QCOMPARE(LastMessage(), std::string("Extraction to Excel is not available yet."));
        }
    }

    // ---------------------------------------------------------------- the dialog

    void theDialogShowsAPanelPerQuestion_data() {
        QTest::addColumn<int>("ask");
        QTest::addColumn<int>("panel");
        const auto row = [](const char* name, Ask ask, FilterPanel panel) {
            QTest::newRow(name) << static_cast<int>(ask) << static_cast<int>(panel);
        };
        row("asset range", Ask::SelectedAsset, FilterPanel::AssetRange);
        row("group", Ask::SelectedGroup, FilterPanel::Group);
        row("select", Ask::AssetListSelectAssets, FilterPanel::AssetSelection);
        row("card type", Ask::CardType, FilterPanel::CardType);
        row("card", Ask::SelectedCard, FilterPanel::Card);
        row("location", Ask::SelectedLocation, FilterPanel::Card);
        row("book or tax", Ask::BookTax, FilterPanel::BookTax);
        row("journals", Ask::Journals, FilterPanel::Journals);
        row("transactions", Ask::Transactions, FilterPanel::Transactions);
        row("depreciated to", Ask::DepreciatedTo, FilterPanel::MonthPicker);
        row("month to", Ask::MonthTo, FilterPanel::MonthPicker);
        row("months", Ask::Months, FilterPanel::MonthsGrid);
        row("depreciated period", Ask::DepreciatedPeriod, FilterPanel::MonthsGrid);
        row("methods", Ask::DepnMethod, FilterPanel::DepnMethod);
        row("level", Ask::ReportLevel, FilterPanel::ReportLevel);
        row("dates", Ask::DateRange, FilterPanel::DateRange);
        row("as at", Ask::AsAtDate, FilterPanel::AsAtDate);
        row("asset order", Ask::AssetListSelectedAssetOrderBy, FilterPanel::AssetListOrder);
        row("header order", Ask::AssetListSelectedHeaderSort, FilterPanel::HeaderOrder);
        row("identifiers", Ask::CardTypeIdentifiers, FilterPanel::CardIdentifiers);
    }
    void theDialogShowsAPanelPerQuestion() {
        QFETCH(int, ask);
        QFETCH(int, panel);
        Open();
        const reports::AReportList report = Asking({static_cast<Ask>(ask)});
        ReportFiltersDialog dialog(shell_->file, report, reports::SharedReportFilter());
        dialog.show();
        // Goes through every panel value up to CardIdentifiers and expects only the one for the
        // asked question to be visible.
        for (int p = 0; p <= static_cast<int>(FilterPanel::CardIdentifiers); ++p) {
            QCOMPARE(dialog.Panel(static_cast<FilterPanel>(p))->isVisible(), p == panel);
        }
        QCOMPARE(dialog.windowTitle(), QString("Report Filters"));
        QCOMPARE(dialog.Heading()->text(), QString("Test Report"));
        // Asking for a location changes the card buttons' captions from cards to locations.
        const bool location = static_cast<Ask>(ask) == Ask::SelectedLocation;
        QCOMPARE(dialog.AllCardsButton()->text(),
                 location ? QString("All Locations") : QString("All Cards"));
        QCOMPARE(dialog.SelectedCardButton()->text(),
                 location ? QString("Selected Location") : QString("Selected Card"));
    }

    void theDialogOpensOnTheFilter() {
        Open();  // the year 1 July 2024 to 30 June 2025
        reports::ReportFilter& filter = reports::SharedReportFilter();
        // The numeric "12" is shown padded to "0000000012", while "A-9" is shown as stored.
        filter.AssetIDFrom = "12";
        filter.AssetIDTo = "A-9";
        filter.DepreciatedTo = Date::FromYMD(2025, 3, 31);
        // Columns start at July: September (9) is column 2 and November (11) column 4.
        filter.FromMonth = 9;
        filter.ToMonth = 11;
        filter.ReportLevel = 5;
        const reports::AReportList report =
            Asking({Ask::SelectedAsset, Ask::DepreciatedTo, Ask::Months, Ask::ReportLevel}, 3);
        ReportFiltersDialog dialog(shell_->file, report, filter);
        QVERIFY(dialog.AssetRangeButton()->isChecked());
        QCOMPARE(dialog.AssetFromField()->text(), QString("0000000012"));
        QCOMPARE(dialog.AssetToField()->text(), QString("A-9"));

        // The months of the financial year, July first.
        QCOMPARE(dialog.MonthPicker()->horizontalHeaderItem(0)->text(), QString("Jul"));
        // 31 March 2025 falls in March, column 8.
        QCOMPARE(dialog.MonthPicker()->horizontalHeaderItem(8)->text(), QString("Mar"));
        QCOMPARE(dialog.MonthPicker()->selectedRanges().front().leftColumn(), 8);
        const QTableWidgetSelectionRange months = dialog.MonthsGrid()->selectedRanges().front();
        QCOMPARE(months.leftColumn(), 2);
        QCOMPARE(months.rightColumn(), 4);
        // A level beyond the report's is shown as its last; none chosen shows the last too.
        QCOMPARE(dialog.ReportLevels()->columnCount(), 3);
        QCOMPARE(dialog.ReportLevels()->selectedRanges().front().leftColumn(), 2);
        filter.ReportLevel = 0;
        ReportFiltersDialog fresh(shell_->file, report, filter);
        QCOMPARE(fresh.ReportLevels()->selectedRanges().front().leftColumn(), 2);
        filter.ReportLevel = 1;
        ReportFiltersDialog first(shell_->file, report, filter);
        QCOMPARE(first.ReportLevels()->selectedRanges().front().leftColumn(), 0);
    }

    void okCopiesTheAnswersIntoTheFilter_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        // The month picker's months fall in the financial year: those before July in 2025.
        QTest::newRow("July") << 0 << 2024 << 7 << 31;
        QTest::newRow("December") << 5 << 2024 << 12 << 31;
        QTest::newRow("February") << 7 << 2025 << 2 << 28;
        QTest::newRow("March") << 8 << 2025 << 3 << 31;
        QTest::newRow("June") << 11 << 2025 << 6 << 30;
    }
    void okCopiesTheAnswersIntoTheFilter() {
        QFETCH(int, column);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        const Date depreciated_to = Date::FromYMD(year, month, day);
        Open();
        reports::ReportFilter& filter = reports::SharedReportFilter();
        const reports::AReportList report =
            Asking({Ask::SelectedAsset, Ask::DepreciatedTo, Ask::BookTax, Ask::ReportLevel,
                    Ask::Transactions},
                   2);
        ReportFiltersDialog dialog(shell_->file, report, filter);
        dialog.AssetRangeButton()->setChecked(true);
        // A numeric ID loses its leading zeros when stored: "00012" becomes "12", and an empty
        // "To" stays empty.
        dialog.AssetFromField()->setText("00012");
        dialog.AssetToField()->clear();
        // All twelve months are deselected first, so only the chosen column is selected.
        dialog.MonthPicker()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 11), false);
        dialog.MonthPicker()->setRangeSelected(QTableWidgetSelectionRange(0, column, 0, column),
                                               true);
        dialog.BookTaxBox()->setCurrentIndex(1);
        dialog.ReportLevels()->clearSelection();
        // Column 0 of the level picker becomes ReportLevel 1.
        dialog.ReportLevels()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
        dialog.TransactionsBox()->setCurrentIndex(3);
        dialog.OkButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QCOMPARE(filter.AssetIDFrom, std::string("12"));
        QCOMPARE(filter.AssetIDTo, std::string(""));
        QCOMPARE(filter.DepreciatedTo, depreciated_to);
        // DateFrom is set to the start of the year, 1 July 2024, even though no date range is
        // asked for.
        QCOMPARE(filter.DateFrom, Date::FromYMD(2024, 7, 1));
        QCOMPARE(filter.BookTax, 1);
        QCOMPARE(filter.ReportLevel, 1);
        QCOMPARE(filter.TransactionsChoice, 3);
        // Choice 3 of the transactions box is stored with its caption "Asset Write-Offs".
        QCOMPARE(filter.TransactionsCaption, std::string("Asset Write-Offs"));

        // "All Assets" clears the range; an alphanumeric ID keeps its zeros.
        ReportFiltersDialog again(shell_->file, report, filter);
        // The dialog made from the updated filter shows the stored "12" padded again.
        QCOMPARE(again.AssetFromField()->text(), QString("0000000012"));
        again.AllAssetsButton()->setChecked(true);
        again.OkButton()->click();
        QCOMPARE(filter.AssetIDFrom, std::string(""));
        ReportFiltersDialog text(shell_->file, report, filter);
        text.AssetRangeButton()->setChecked(true);
        // "0A-1" is not all digits, so its leading zero is kept.
        text.AssetFromField()->setText("0A-1");
        text.AssetToField()->setText("B-9");
        text.OkButton()->click();
        QCOMPARE(filter.AssetIDFrom, std::string("0A-1"));
        QCOMPARE(filter.AssetIDTo, std::string("B-9"));
    }

    void theMonthsGridGivesAPeriod() {
        Open();
        reports::ReportFilter& filter = reports::SharedReportFilter();
        const reports::AReportList report = Asking({Ask::DepreciatedPeriod});
        ReportFiltersDialog dialog(shell_->file, report, filter);
        dialog.MonthsGrid()->clearSelection();
        // November to February crosses the calendar year.
        dialog.MonthsGrid()->setRangeSelected(QTableWidgetSelectionRange(0, 4, 0, 7), true);
        dialog.OkButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(filter.FromMonth, 11);
        QCOMPARE(filter.ToMonth, 2);
        QCOMPARE(filter.PeriodFrom, Date::FromYMD(2024, 11, 1));
        // The period runs from the first day of the first month to the last day of the last, and
        // the date range is set to the same span.
        QCOMPARE(filter.DepreciatedTo, Date::FromYMD(2025, 2, 28));
        QCOMPARE(filter.DateFrom, Date::FromYMD(2024, 11, 1));
        QCOMPARE(filter.DateTo, Date::FromYMD(2025, 2, 28));
    }

    void okRefusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focus_from");
        // "31/02/2025" is not a real day, "1/13/2025" has month 13, and the last row has both
        // dates valid but the start after the end.
        QTest::newRow("not a date") << "31/02/2025"
                                    << ""
                                    << "Please enter the date as dd/mm/yyyy." << true;
        QTest::newRow("to not a date") << ""
                                       << "1/13/2025"
                                       << "Please enter the date as dd/mm/yyyy." << false;
        QTest::newRow("the wrong way round") << "01/03/2025"
                                             << "01/02/2025"
                                             << "Date From is after Date To." << true;
    }
    void okRefusesWhatItCannotRead() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(bool, focus_from);
        Open();
        reports::ReportFilter& filter = reports::SharedReportFilter();
        // DateTo is kept so the test can show that a refused OK leaves the filter unchanged.
        const Date before = filter.DateTo;
        const reports::AReportList report = Asking({Ask::DateRange});
        ReportFiltersDialog dialog(shell_->file, report, filter, shell_->window.get());
        dialog.show();
        // Making the dialog the active window lets the focus really move to the refused field;
        // QTRY waits for that move to arrive.
        QApplication::setActiveWindow(&dialog);
        dialog.DateFromField()->LineEdit()->setText(from);
        dialog.DateToField()->LineEdit()->setText(to);
        dialog.OkButton()->click();
        QCOMPARE(LastMessage(), ToStd(message));
        QVERIFY(dialog.isVisible());
        QCOMPARE(filter.DateTo, before);
        app::DateEdit* refused = focus_from ? dialog.DateFromField() : dialog.DateToField();
        QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget*>(refused->LineEdit()));
    }

    void defaultsResetTheFilterButKeepTheLevel() {
        Open();
        reports::ReportFilter& filter = reports::SharedReportFilter();
        // The filter is given values that differ from the defaults, so the reset can be seen.
        filter.BookTax = 1;
        filter.AssetIDFrom = "5";
        filter.ReportLevel = 2;
        const reports::AReportList report =
            Asking({Ask::BookTax, Ask::SelectedAsset, Ask::ReportLevel, Ask::DateRange}, 3);
        ReportFiltersDialog dialog(shell_->file, report, filter);
        QCOMPARE(dialog.BookTaxBox()->currentIndex(), 1);
        dialog.DefaultsButton()->click();
        QCOMPARE(filter.BookTax, 0);
        QCOMPARE(filter.AssetIDFrom, std::string(""));
        QCOMPARE(filter.ReportLevel, 2);
        QCOMPARE(dialog.BookTaxBox()->currentIndex(), 0);
        QVERIFY(dialog.AllAssetsButton()->isChecked());
        QCOMPARE(dialog.AssetFromField()->text(), QString());
        // The defaults set the start date to the start of the year, 1 July 2024.
        QCOMPARE(dialog.DateFromField()->GetDate(), std::optional<Date>(Date::FromYMD(2024, 7, 1)));
        // Level 2 is kept and shows in column 1.
        QCOMPARE(dialog.ReportLevels()->selectedRanges().front().leftColumn(), 1);

        // Cancel keeps the filter as it was.
        filter.BookTax = 1;
        // A dialog changed and then cancelled leaves BookTax at 1.
        ReportFiltersDialog cancelled(shell_->file, report, filter);
        cancelled.BookTaxBox()->setCurrentIndex(0);
        cancelled.CancelButton()->click();
        QCOMPARE(filter.BookTax, 1);
    }

    void theDialogCascadesByTheOpenWindows() {
        Open();
        shell_->window->show();
        const reports::AReportList report = Asking({Ask::BookTax});
        ReportFiltersDialog dialog(shell_->file, report, reports::SharedReportFilter(),
                                   shell_->window.get());
        // The dialog is placed at a fixed offset from the main window's top-left corner, mapped to
        // screen coordinates, for two open windows.
        dialog.Cascade(2);
        QCOMPARE(dialog.pos(), shell_->window->mapToGlobal(QPoint(0, 0)) + QPoint(74, 110));
    }

    // ---------------------------------------------------------------- running reports

    void printReportFollowsTheFilterPreference() {
        Open();
        int shown = 0;
        app::ScopedFilterDialogRunner runner([&shown](ReportFiltersDialog&) {
            ++shown;
            return int(QDialog::Rejected);
        });
        // Unknown titles are refused before anything else.
        QVERIFY(!shell_->window->PrintReport("No Such Report", true, false, true));
        QCOMPARE(LastMessage(), std::string("Report not found."));

        shell_->settings.Settings().filter_before_print = true;
        // With the preference on and filter-first asked for, the dialog opens; rejecting it
        // returns false and makes no preview.
        QVERIFY(!shell_->window->PrintReport("Transaction List", true, false, true));
        QCOMPARE(shown, 1);
        QVERIFY(!app::LatestReportPreview(shell_->window.get()));
        // A report that asks nothing runs without the dialog.
        QVERIFY(shell_->window->PrintReport("Account List", true, false, true));
        QCOMPARE(shown, 1);
        // Without filter-first the preference does not apply.
        QVERIFY(!shell_->window->PrintReport("Transaction List", true, false, false));
        QCOMPARE(shown, 1);
        QCOMPARE(LastMessage(), std::string("Nothing to display"));

        shell_->settings.Settings().filter_before_print = false;
        // The second argument false means print, which reports "Nothing to print" when there are
        // no rows.
        QVERIFY(!shell_->window->PrintReport("Transaction List", false, false, true));
        QCOMPARE(shown, 1);
        QCOMPARE(LastMessage(), std::string("Nothing to print"));
    }

    void thePreviewShowsThePagesAndMovesBetweenThem() {
        Open();
        // 150 extra accounts make the Account List run to at least three pages.
        AddAccounts(150);
        ReportPreviewWindow* preview = Preview("Account List");
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QString("Report"));
        const int pages = preview->PageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(preview->PageLabel()->text(), QString("Page 1 of %1").arg(pages));
        QVERIFY(!preview->PageView()->pixmap().isNull());
        // The preview opens zoomed to page width, with eight zoom choices.
        QCOMPARE(preview->ZoomBox()->currentIndex(), int(ReportPreviewWindow::kPageWidth));
        QCOMPARE(preview->ZoomBox()->count(), 8);
        QCOMPARE(preview->FirstButton()->toolTip(), QString("First Page"));
        QCOMPARE(preview->PriorButton()->toolTip(), QString("Prior Page"));
        QCOMPARE(preview->NextButton()->toolTip(), QString("Next Page"));
        QCOMPARE(preview->LastButton()->toolTip(), QString("Last Page"));
        // On page 1 Prior is disabled, and Cancel is disabled because nothing is running.
        QVERIFY(!preview->PriorButton()->isEnabled());
        QVERIFY(!preview->CancelButton()->isEnabled());
        QVERIFY(preview->CloseButton()->isEnabled());

        preview->NextButton()->click();
        QCOMPARE(preview->PageLabel()->text(), QString("Page 2 of %1").arg(pages));
        preview->LastButton()->click();
        // CurrentPage counts from zero, so the last page is pages - 1, while the label counts from
        // one.
        QCOMPARE(preview->CurrentPage(), pages - 1);
        QVERIFY(!preview->NextButton()->isEnabled());
        preview->PriorButton()->click();
        QCOMPARE(preview->CurrentPage(), pages - 2);
        preview->FirstButton()->click();
        QCOMPARE(preview->PageLabel()->text(), QString("Page 1 of %1").arg(pages));

        // 100 % draws the page at the size it was laid out for, 50 % at half of it.
        preview->ZoomBox()->setCurrentIndex(ReportPreviewWindow::k100);
        const QSize full = preview->PageView()->pixmap().deviceIndependentSize().toSize();
        preview->ZoomBox()->setCurrentIndex(ReportPreviewWindow::k50);
        const QSize half = preview->PageView()->pixmap().deviceIndependentSize().toSize();
        // The 50 % page may differ from half of the 100 % page by up to 2 pixels because of
        // rounding.
        QVERIFY(qAbs(half.width() * 2 - full.width()) <= 2);

        QPointer<ReportPreviewWindow> watched(preview);
        preview->CloseButton()->click();
        // The window is destroyed after Close, possibly later, so QTRY waits until the QPointer
        // goes null.
        QTRY_VERIFY(watched.isNull());
    }

    void thePreviewPrintsAndSavesAsPdf() {
        Open();
        ReportPreviewWindow* preview = Preview("Account List");
        QVERIFY(preview);
        const QString printed = QString::fromStdString(folder_->File("printed.pdf"));
        QString document;
        {
            // Stands in for the print dialog: it keeps the document name, sends the output to a
            // PDF file and returns true so printing goes ahead.
            app::ScopedPrintDialogRunner runner([&](QPrinter& printer) {
                document = printer.docName();
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(printed);
                return true;
            });
            preview->PrintButton()->click();
        }
        QCOMPARE(document, QString("Account List"));
        QVERIFY(StartsLikeAPdf(printed));

        const QString saved = QString::fromStdString(folder_->File("saved.pdf"));
        QString proposed;
        {
            // Stands in for the save-file chooser: it gets the proposed name, ending in the report
            // title with ".pdf", and returns another path, so nothing is written under the
            // proposed name.
            app::ScopedSaveFileChooser chooser([&](const QString& name) {
                proposed = name;
                return saved;
            });
            preview->SaveButton()->click();
        }
        QVERIFY(proposed.endsWith("/Account List.pdf"));
        QVERIFY(StartsLikeAPdf(saved));
        QVERIFY(!QFile::exists(proposed));
    }

    void thePreviewStaysOpenWhileBusy() {
        Open();
        // Many pages keep the print running long enough for the queued check below to happen
        // during it.
        AddAccounts(150);
        ReportPreviewWindow* preview = Preview("Account List");
        QVERIFY(preview);
        QPointer<ReportPreviewWindow> watched(preview);
        bool close_enabled = true;
        bool cancel_enabled = false;
        bool close_refused = false;
        const QString printed = QString::fromStdString(folder_->File("stopped.pdf"));
        app::ScopedPrintDialogRunner runner([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            // Runs once the printing has begun and lets the window's events through.
            QTimer::singleShot(0, [&] {
                close_enabled = watched->CloseButton()->isEnabled();
                cancel_enabled = watched->CancelButton()->isEnabled();
                // close() returns false when the window refuses to close.
                close_refused = !watched->close();
                watched->CancelButton()->click();
            });
            return true;
        });
        // The click returns after printing has stopped, so the flags set by the timer are ready to
        // check.
        preview->PrintButton()->click();
        QVERIFY(!close_enabled);
        QVERIFY(cancel_enabled);
        QVERIFY(close_refused);
        QVERIFY(!watched.isNull());
        // After a cancel the status says printing stopped, Close is enabled again, and the window
        // can now close.
        QCOMPARE(preview->StatusLabel()->text(), QString("Printing stopped"));
        QVERIFY(preview->CloseButton()->isEnabled());
        QVERIFY(!preview->CancelButton()->isEnabled());
        QVERIFY(preview->close());
    }

    void theReportsMenuPrintsByTitle() {
        Open();
        QMenu* menu = shell_->window->Menu(MenuId::Reports);
        // One submenu per type, in the order the sorted definitions first name it.
        std::vector<std::string> types;
        for (const reports::AReportList& report : Definitions().List()) {
            if (std::find(types.begin(), types.end(), report.sType) == types.end()) {
                types.push_back(report.sType);
            }
        }
        std::vector<std::string> submenus;
        QMenu* journal = nullptr;
        for (QAction* action : menu->actions()) {
            // The barcodes submenu is skipped because it is not a report type.
            if (!action->menu() || action->menu() == shell_->window->Menu(MenuId::ReportsBarcodes))
                continue;
            submenus.push_back(ToStd(action->text()));
            if (action->text() == "Journal") journal = action->menu();
        }
        QCOMPARE(submenus, types);
        QVERIFY(journal);

        QAction* account_list = nullptr;
        for (QAction* action : journal->actions()) {
            if (action->text() == "Account List") account_list = action;
        }
        QVERIFY(account_list);
        QString document;
        app::ScopedPrintDialogRunner runner([&](QPrinter& printer) {
            document = printer.docName();
            // Returning false cancels printing, so neither output nor preview follows.
            return false;  // the person cancels the print dialog
        });
        account_list->trigger();
        QCOMPARE(document, QString("Account List"));
        QVERIFY(!app::LatestReportPreview(shell_->window.get()));
    }

    void listWindowsPrintTheirReports_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("report");
        // The window caption and the report title can differ: "Tax Code List" prints "Tax Codes
        // List".
        QTest::newRow("accounts") << "Account List"
                                  << "Account List";
        QTest::newRow("tax codes") << "Tax Code List"
                                   << "Tax Codes List";
        QTest::newRow("groups") << "Asset Group List"
                                << "Asset Group";
        QTest::newRow("cards") << "View Card File"
                               << "Card File Listing";
    }
    void listWindowsPrintTheirReports() {
        QFETCH(QString, caption);
        QFETCH(QString, report);
        Open();
        // One card is added so the card report has a row to print and preview.
        shell_->file.Db().Execute(
            "INSERT INTO tblCard (Card_Type, Card_Name) VALUES (1, 'Head Office')");
        auto* window = qobject_cast<app::ListWindowFrame*>(shell_->window->DisplayForm(caption));
        QVERIFY(window);
        QString document;
        {
            app::ScopedPrintDialogRunner runner([&](QPrinter& printer) {
                document = printer.docName();
                return false;
            });
            window->PrintButton()->click();
        }
        QCOMPARE(document, report);
        window->PreviewButton()->click();
        ReportPreviewWindow* preview = app::LatestReportPreview(shell_->window.get());
        // If no preview appears, the failure shows the last message reported.
        QVERIFY2(preview, LastMessage().c_str());
        QCOMPARE(QString::fromStdString(preview->Data().title), report);
    }

    // ---------------------------------------------------------------- scripted runs

    void screenshotsOfTheScreenAndOfAPreview_data() {
        // Each row starts the desktop program as a separate process that saves a screenshot and
        // exits.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("the Reports screen") << QStringList{"--open", "Reports"};
        QTest::newRow("a preview") << QStringList{"--open", "Report", "--report", "Account List"};
    }
    void screenshotsOfTheScreenAndOfAPreview() {
        QFETCH(QStringList, args);
        const QString file = QString::fromStdString(MakeCompanyFile(folder_->File("SHOT.DAT")));
        const QString png = QString::fromStdString(folder_->File("shot.png"));
        QProcess desktop;
        desktop.start(QUILLFEN_DESKTOP, QStringList{file, "--screenshot", png} + args);
        // Allows up to 60 seconds; on a non-zero exit the failure shows the program's error
        // output, and the image is 1280 by 860.
        QVERIFY(desktop.waitForFinished(60000));
        QVERIFY2(desktop.exitCode() == 0, desktop.readAllStandardError().constData());
        QCOMPARE(QImage(png).size(), QSize(1280, 860));
    }

    // The new file has no transactions, so the preview cannot be made: the program exits with 2,
    // says "Nothing to display" on its error output and writes no image.
    void aPreviewScreenshotNeedsAReportWithRows() {
        const QString file = QString::fromStdString(MakeCompanyFile(folder_->File("SHOT.DAT")));
        const QString png = QString::fromStdString(folder_->File("shot.png"));
        QProcess desktop;
        desktop.start(QUILLFEN_DESKTOP, {file, "--screenshot", png, "--open", "Report", "--report",
                                         "Transaction List"});
        QVERIFY(desktop.waitForFinished(60000));
        QCOMPARE(desktop.exitCode(), 2);
        const QString error = QString::fromUtf8(desktop.readAllStandardError());
        QVERIFY2(error.contains("Nothing to display"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(png));
    }
};

QUILLFEN_GUI_TEST(ReportsWindowsTest)

}  // namespace quillfen::test

#include "reports_windows_test.moc"
