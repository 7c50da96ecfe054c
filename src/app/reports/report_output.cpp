/*
 * Sends a filled report to a printer or offers a PDF file name for it, with each of the two
 * dialogs replaceable by a function kept in a function-local static. ChoosePrinter and
 * ChooseReportFile call that function when one is set and otherwise show the Qt dialog.
 * PrintReportOn paginates a new ReportDocument for the printer's page layout and resolution, then
 * draws each page through one QPainter. The scoped classes put in a function for their lifetime
 * and restore the one they replaced when destroyed, so nested scopes unwind correctly when
 * destroyed in reverse order.
 */
#include "app/reports/report_output.h"

#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "app/qt_text.h"
#include "reports/render/report_document.h"
#include "reports/report_file_name.h"

namespace quillfen::app {
namespace {

// Created on first use; while it is empty the real print dialog is shown.
PrintDialogRunner& PrintRunner() {
    static PrintDialogRunner runner;
    return runner;
}

SaveFileChooser& SaveChooser() {
    static SaveFileChooser chooser;
    return chooser;
}

}  // namespace

bool ChoosePrinter(QPrinter& printer, const reports::ReportData& data, QWidget* parent) {
    // The paper stays as set up; the report chooses landscape or portrait.
    printer.setPageOrientation(
        reports::ReportDocument::DefaultPageLayout(data.layout).orientation());
    printer.setDocName(ToQt(data.title));
    if (PrintRunner()) return PrintRunner()(printer);
    QPrintDialog dialog(&printer, parent);
    // Page ranges are turned off because PrintReportOn draws every page of the document.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintReportOn(const reports::ReportData& data, QPrinter& printer, std::string& error,
                   const std::function<bool(int page)>& progress) {
    error.clear();
    reports::ReportDocument document(data);
    // The layout is redone for this printer's page and resolution; when Paginate returns false,
    // error is left empty.
    if (!document.Paginate(printer.pageLayout(), printer.resolution(), progress)) return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "The printer cannot be used.";
        return false;
    }
    for (int page = 0; page < document.PageCount(); ++page) {
        // progress gets the 1-based page number, and returning false aborts the job with error
        // still empty.
        if (progress && !progress(page + 1)) {
            printer.abort();
            return false;
        }
        // The first page needs no newPage call, but each later page does; a failure at index 2
        // reports "page 3".
        if (page > 0 && !printer.newPage()) {
            error = "The printer stopped at page " + std::to_string(page + 1) + ".";
            printer.abort();
            return false;
        }
        document.DrawPage(painter, page);
    }
    // end() finishes the job, and its result becomes the function's result.
    return painter.end();
}

QString ChooseReportFile(const reports::ReportData& data, const QString& folder, QWidget* parent) {
    const QString proposed =
        QDir(folder).filePath(ToQt(reports::ReportFileName(data.title, ".pdf")));
    if (SaveChooser()) return SaveChooser()(proposed);
    return QFileDialog::getSaveFileName(parent, QObject::tr("Save to File"), proposed,
                                        QObject::tr("PDF files (*.pdf)"));
}

// The current runner is moved into previous_ before the new one is installed, so the destructor
// can put it back.
ScopedPrintDialogRunner::ScopedPrintDialogRunner(PrintDialogRunner runner)
    : previous_(std::move(PrintRunner())) {
    PrintRunner() = std::move(runner);
}

ScopedPrintDialogRunner::~ScopedPrintDialogRunner() {
    PrintRunner() = std::move(previous_);
}

ScopedSaveFileChooser::ScopedSaveFileChooser(SaveFileChooser chooser)
    : previous_(std::move(SaveChooser())) {
    SaveChooser() = std::move(chooser);
}

ScopedSaveFileChooser::~ScopedSaveFileChooser() {
    SaveChooser() = std::move(previous_);
}

}  // namespace quillfen::app
