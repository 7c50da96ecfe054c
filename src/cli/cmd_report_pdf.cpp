// quillfen report pdf FILE TITLE --out OUT.pdf [filters]: a report printed to a PDF file.
// The drawing needs QtGui, which runs here without a display (the offscreen platform).

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/record_cli.h"
#include "cli/report_command.h"
#include "data/company_file.h"
#include "reports/render/report_document.h"

namespace quillfen::cli {
namespace {

struct PdfOptions {
    std::string path;
    std::string title;
    std::string out;
    ReportFilterOptions filters;
};

// Qt's notes about a missing desktop session (no runtime folder, no display) mean nothing
// to a command run from a script; its errors still show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs((message.toStdString() + '\n').c_str(), stderr);
    }
}

// QtGui for this command only: the other commands start no Qt at all. A platform the
// person chose is kept.
class OffscreenGui {
public:
    OffscreenGui() {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        previous_ = qInstallMessageHandler(&QuietQtMessages);
        if (QGuiApplication::instance() == nullptr) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~OffscreenGui() {
        app_.reset();
        qInstallMessageHandler(previous_);
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    int argc_ = 1;
    char name_[9] = "quillfen";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
    QtMessageHandler previous_ = nullptr;
};

int RunPdf(CompanyFile& file, const PdfOptions& options) {
    const reports::ReportDefinitions* definitions = ReportDefinitionsOrRefuse();
    if (definitions == nullptr) return kExitRefused;
    const reports::AReportList* report = FindReportOrRefuse(*definitions, options.title);
    if (report == nullptr) return kExitRefused;
    reports::FillResult result;
    const int code = FillReport(file, *definitions, *report, options.filters,
                                reports::ReportMode::Print, /*statement_only=*/false, result);
    if (code != kExitOk) return code;
    if (!result.ok) return Refuse(result.message);  // "Nothing to print": no file is written

    OffscreenGui gui;
    std::string error;
    if (!reports::WriteReportPdf(result.data, options.out, error)) return Refuse(error);
    return kExitOk;
}

void RegisterReportPdfCommand(CLI::App& app, CliContext& context) {
    CLI::App& report = ReportCommand(app);
    auto options = std::make_shared<PdfOptions>();
    CLI::App* command = report.add_subcommand("pdf", "Prints a report to a PDF file");
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    command->add_option("TITLE", options->title, "The report's title, as `report list` shows it")
        ->required();
    command->add_option("--out", options->out, "The PDF file to write")->required();
    AddReportFilterOptions(*command, options->filters);
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path,
                             [&](CompanyFile& file) { return RunPdf(file, *options); });
        };
    });
}

const CommandRegistrar registrar{601, &RegisterReportPdfCommand};

}  // namespace
}  // namespace quillfen::cli
