#pragma once
// Where a filled report goes besides the screen: the printer chosen with the print
// dialog, or a PDF file chosen with the save dialog. Tests put in runners for the two
// dialogs instead of showing them.

#include <QString>

#include <functional>
#include <string>

#include "reports/report_data.h"

class QPrinter;
class QWidget;

namespace quillfen::app {

// Shows the print dialog for `printer` (turned to the report's orientation first); true
// when the person chose to print.
bool ChoosePrinter(QPrinter& printer, const reports::ReportData& data, QWidget* parent);

// Lays the report out again for the printer's page and resolution and prints every
// page. `progress` gets each page laid out or printed and stops the job by returning
// false. False (with the reason in `error`, empty when stopped) when nothing complete
// was printed.
bool PrintReportOn(const reports::ReportData& data, QPrinter& printer, std::string& error,
                   const std::function<bool(int page)>& progress = {});

// The save dialog for the report as a PDF file, proposing the title made safe as a
// file name in `folder`; empty when cancelled.
QString ChooseReportFile(const reports::ReportData& data, const QString& folder, QWidget* parent);

using PrintDialogRunner = std::function<bool(QPrinter& printer)>;
using SaveFileChooser = std::function<QString(const QString& proposed)>;

// While one lives, ChoosePrinter / ChooseReportFile ask it instead of showing a dialog.
class ScopedPrintDialogRunner {
  public:
    explicit ScopedPrintDialogRunner(PrintDialogRunner runner);
    ~ScopedPrintDialogRunner();
    ScopedPrintDialogRunner(const ScopedPrintDialogRunner&) = delete;
    ScopedPrintDialogRunner& operator=(const ScopedPrintDialogRunner&) = delete;

  private:
    PrintDialogRunner previous_;
};

class ScopedSaveFileChooser {
  public:
    explicit ScopedSaveFileChooser(SaveFileChooser chooser);
    ~ScopedSaveFileChooser();
    ScopedSaveFileChooser(const ScopedSaveFileChooser&) = delete;
    ScopedSaveFileChooser& operator=(const ScopedSaveFileChooser&) = delete;

  private:
    SaveFileChooser previous_;
};

}  // namespace quillfen::app
