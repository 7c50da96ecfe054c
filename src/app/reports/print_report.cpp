/*
 * PrintReport resolves a title to its report definition, optionally asks the filter questions,
 * picks a mode and hands over to RunReport. RunReport fills the report data under an hourglass
 * cursor, then either prints it through the print dialog or opens a ReportPreviewWindow owned by
 * the main window. Both use the shared report definitions and the shared report filter, so answers
 * given in the filter dialog carry into the fill that follows. Excel mode is refused with a
 * not-available message before anything is loaded.
 */
#include "app/reports/print_report.h"

#include <QApplication>
#include <QPrinter>

#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "app/reports/report_filters_dialog.h"
#include "app/reports/report_output.h"
#include "app/reports/report_preview_window.h"
#include "common/clock.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"

namespace quillfen::app {
namespace {

constexpr const char* kReportNotFound = "Report not found.";

// Holds the wait cursor for the lifetime of a scope. Copying is deleted so each set override is
// restored exactly once; Qt keeps override cursors on a stack.
class HourglassCursor {
  public:
    HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// The loader's error text is dropped; the person only sees the damaged-reports message. A null
// result tells callers to stop.
const reports::ReportDefinitions* Definitions(Prompter& prompter) {
    std::string error;
    const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
    if (!definitions) prompter.Inform(std::string(reports::kReportsDamagedMessage));
    return definitions;
}

// Collects everything the fill needs besides the filter: the mode, two settings, today's date and
// the no-depreciation start flag.
reports::ReportOptions OptionsFor(const ReportPrintContext& context, reports::ReportMode mode) {
    reports::ReportOptions options;
    options.mode = mode;
    options.depreciation_on_reports_option = context.settings.depreciation_on_reports_option;
    options.tax_on_schedule = context.settings.tax_on_schedule;
    options.today = Today();
    options.no_depreciation_calculation = context.no_depreciation_calculation;
    return options;
}

// Returns false without a message when the print dialog is cancelled. The hourglass scope closes
// before any message is shown, so the message box never appears under a wait cursor. A failed
// print with an empty error stays silent.
bool PrintFilledReport(const ReportPrintContext& context, const reports::ReportData& data) {
    if (!ChoosePrinter(context.printer, data, context.parent)) return false;
    std::string error;
    bool printed = false;
    {
        HourglassCursor hourglass;
        printed = PrintReportOn(data, context.printer, error);
    }
    if (!printed && !error.empty()) context.prompter.Inform(error);
    return printed;
}

}  // namespace

bool PrintReport(const ReportPrintContext& context, std::string_view title, bool preview,
                 bool excel, bool filter_first) {
    if (!context.file.IsOpen()) return false;
    const reports::ReportDefinitions* definitions = Definitions(context.prompter);
    if (!definitions) return false;
    const reports::AReportList* report = definitions->Find(title);
    if (!report) {
        context.prompter.Inform(kReportNotFound);
        return false;
    }
    if (filter_first && context.settings.filter_before_print &&
        !ShowReportFilters(context, *report)) {
        return false;
    }
    // Excel wins over preview. For example, excel=true with preview=true gives Excel, and both
    // false gives Print.
    const reports::ReportMode mode = excel     ? reports::ReportMode::Excel
                                     : preview ? reports::ReportMode::Preview
                                               : reports::ReportMode::Print;
    // Runs by the definition's own title, not by the title that was asked for.
    return RunReport(context, report->sTitle, mode);
}

bool ShowReportFilters(const ReportPrintContext& context, const reports::AReportList& report) {
    // A report that asks no question skips the dialog and counts as confirmed.
    if (!report.AsksAnyFilter()) return true;
    ReportFiltersDialog dialog(context.file, report, reports::SharedReportFilter(), context.parent);
    dialog.Cascade(context.open_windows);
    dialog.SetShowHelp(context.show_help);
    // Goes through RunReportFiltersDialog so that a scoped runner can stand in for exec().
    return RunReportFiltersDialog(dialog) == QDialog::Accepted;
}

bool RunReport(const ReportPrintContext& context, std::string_view title,
               reports::ReportMode mode) {
    // Checked first, so Excel never loads definitions or fills data.
    if (mode == reports::ReportMode::Excel) {
        context.prompter.Inform(ToStd(NotAvailableYetMessage(QObject::tr("Extraction to Excel"))));
        return false;
    }
    const reports::ReportDefinitions* definitions = Definitions(context.prompter);
    if (!definitions) return false;
    reports::FillResult filled;
    {
        // The wait cursor covers only the fill; it is released before any message.
        HourglassCursor hourglass;
        filled = reports::FillReportData(context.file, *definitions, title,
                                         reports::SharedReportFilter(), OptionsFor(context, mode));
    }
    if (!filled.ok) {
        if (!filled.message.empty()) context.prompter.Inform(filled.message);
        return false;
    }
    // Print is handled here; the only mode left after this is Preview.
    if (mode == reports::ReportMode::Print) return PrintFilledReport(context, filled.data);

    // The window takes the filled data by move and is owned through its Qt parent, not by this
    // function. It is shown before Render is called.
    auto* preview =
        new ReportPreviewWindow(std::move(filled.data), context.prompter, context.printer,
                                ToQt(context.settings.import_export_folder), context.parent);
    preview->show();
    preview->Render();
    return true;
}

ReportPreviewWindow* LatestReportPreview(QWidget* parent) {
    if (!parent) return nullptr;
    const QList<ReportPreviewWindow*> previews =
        parent->findChildren<ReportPreviewWindow*>(Qt::FindDirectChildrenOnly);
    // Returns the last direct child preview in the parent's child list.
    return previews.isEmpty() ? nullptr : previews.last();
}

}  // namespace quillfen::app
