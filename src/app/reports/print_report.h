#pragma once
// Running a report from the desktop: the one entry every screen and menu uses to
// print, preview or extract a report by its title, with the report filter asked for
// first when the preference says so.

#include <QString>

#include <functional>
#include <string_view>

#include "common/program_settings.h"
#include "common/prompter.h"
#include "data/company_file.h"
#include "reports/report_context.h"

class QPrinter;
class QWidget;

namespace quillfen::app {

class ReportPreviewWindow;

struct ReportPrintContext {
    CompanyFile& file;
    Prompter& prompter;
    const ProgramSettings& settings;
    // The main window: the filter dialog and the preview belong to it.
    QWidget* parent = nullptr;
    // The printer the program keeps between jobs.
    QPrinter& printer;
    // The main window's open child windows: the filter dialog cascades by them.
    int open_windows = 0;
    // Opens the help page by its screen number (F1 in the filter dialog).
    std::function<void(int help_screen)> show_help;
    // Started with "NODEPCALC": reports start no depreciation runs to a date.
    bool no_depreciation_calculation = false;
};

// Looks the title up ("Report not found." when the definitions have no such report),
// shows the filter dialog first when `filter_first` is set and the preference "Always
// Display Filters before Printing Reports" is on (stopping when it is cancelled), then
// runs the report: printed when neither `preview` nor `excel` is set. True when the
// report was printed or shown.
bool PrintReport(const ReportPrintContext& context, std::string_view title, bool preview,
                 bool excel, bool filter_first);

// The "Report Filters" dialog for a report: true when the person confirmed, or at once
// when the report asks none of its questions.
bool ShowReportFilters(const ReportPrintContext& context, const reports::AReportList& report);

// Fills the report for the mode and puts it out: the printer (after the print dialog),
// the preview window, or the extraction. Every refusal ("Nothing to print", "Error
// retrieving data for report: ...") is told through the prompter.
bool RunReport(const ReportPrintContext& context, std::string_view title, reports::ReportMode mode);

// The preview opened last and still open; nullptr when none is.
ReportPreviewWindow* LatestReportPreview(QWidget* parent);

}  // namespace quillfen::app
