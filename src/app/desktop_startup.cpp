/*
 * Starts the desktop program. The information switches are answered before the toolkit exists;
 * then the command line is parsed, the settings are loaded and the report definitions checked. The
 * company file and the main window are built around a single prompter. An interactive run shows a
 * loading window, opens the named file or the welcome screen, and enters the event loop. A
 * scripted run, one with --screenshot, answers every question No on stderr, opens the requested
 * file, window and asset, saves a PNG and returns.
 */
#include "app/desktop_startup.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/assets/asset_window.h"
#include "app/brand.h"
#include "app/ledger/transaction_journals_window.h"
#include "app/loading_window.h"
#include "app/main_window.h"
#include "app/qt_prompter.h"
#include "app/qt_text.h"
#include "app/reports/print_report.h"
#include "app/reports/report_preview_window.h"
#include "app/transactions/transaction_window.h"
#include "common/folders.h"
#include "common/program_settings.h"
#include "common/startup_options.h"
#include "data/asset_id.h"
#include "data/new_company_file.h"
#include "model/ledger/account_slots.h"
#include "reports/report_definition.h"
#include "transactions/transaction_journals.h"

namespace quillfen::app {
namespace {

// The exit code for every refused start: bad options, damaged report definitions, a file or window
// that did not open, or a picture that could not be written.
constexpr int kExitRefused = 2;

// For scripted runs (a screenshot): nobody is there to answer, so messages go to
// stderr and questions are answered No.
class ScriptedRunPrompter final : public Prompter {
  public:
    void Inform(const std::string& text) override { std::cerr << text << '\n'; }
    bool Confirm(const std::string& text) override {
        std::cerr << text << " (answered No)\n";
        return false;
    }
    Answer YesNoCancel(const std::string& text) override {
        std::cerr << text << " (answered No)\n";
        return Answer::No;
    }
    void BeginProgress(const std::string&, const std::string&) override {}
    bool SetProgress(int, const std::string& = {}) override { return true; }
    void EndProgress() override {}
};

// Skips entry 0, the program name, and converts the rest to std::string for the option parser.
std::vector<std::string> Arguments(const QStringList& list) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(ToStd(list[i]));
    return args;
}

// The asset named by --asset in the window asked for: the asset screen shows it, the
// transaction screen starts a transaction for it, the journal view shows its latest
// transaction. False when there is no such asset or the window shows no asset.
bool ShowAsset(MainWindow& window, const StartupOptions& options, CompanyFile& file) {
    // A seq of 0 means the id matched no asset, which fails whichever window was asked for.
    const int64_t seq = AssetSeqFromID(file, options.open_asset_id);
    if (seq == 0) return false;
    if (options.open_caption == AssetWindow::kCaption) return OpenAssetScreen(window, seq) != nullptr;
    if (options.open_caption == TransactionWindow::kCaption) {
        const TransactionWindow* transaction = OpenTransactionWindow(window, seq);
        // Opening the window is not enough: it counts only if the transaction form actually chose
        // the asset.
        return transaction && transaction->Entry().Form().asset_chosen;
    }
    if (options.open_caption == TransactionJournalsWindow::kKey) {
        const int64_t transaction = LatestTransactionOfAsset(file, seq);
        auto* journals = qobject_cast<TransactionJournalsWindow*>(
            window.DisplayForm(ToQt(TransactionJournalsWindow::kKey)));
        // Fails both when the asset has no transaction (0) and when the journal window did not
        // open or is of another type.
        if (transaction == 0 || !journals) return false;
        journals->Show(transaction, kJournalBook);
        return true;
    }
    return false;
}

// The preview of the report named by --report, rendered on its own.
int TakePreviewScreenshot(MainWindow& window, const StartupOptions& options) {
    // An empty report title, or a preview request that does not succeed, refuses the run with a
    // hint about the switches.
    if (options.open_report.empty() ||
        !window.PrintReport(options.open_report, true, false, false)) {
        std::cerr << "No report was previewed; --open \"" << ReportPreviewWindow::kCaption
                  << "\" goes with --report TITLE, a report with rows.\n";
        return kExitRefused;
    }
    // The preview just opened is found as the latest one under the main window.
    ReportPreviewWindow* preview = LatestReportPreview(&window);
    if (!preview) return kExitRefused;
    preview->resize(MainWindow::kInitialSize);
    // Three event-loop passes let the resized preview lay itself out. Then page 0 is shown, and
    // only the preview widget is grabbed, not the main window.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    preview->ShowPage(0);
    if (!preview->grab().save(ToQt(options.screenshot_path), "PNG")) {
        std::cerr << "Cannot write " << options.screenshot_path << ".\n";
        return kExitRefused;
    }
    return 0;
}

// Renders the main window, with the screen asked for, and ends.
int TakeScreenshot(MainWindow& window, const StartupOptions& options, CompanyFile& file) {
    // A report preview takes its own path and is pictured on its own.
    if (options.open_caption == ReportPreviewWindow::kCaption) {
        return TakePreviewScreenshot(window, options);
    }
    // Any caption that was given must open a window; otherwise the run is refused before anything
    // is drawn.
    if (!options.open_caption.empty() && !window.DisplayForm(ToQt(options.open_caption))) {
        std::cerr << "No window was opened for the caption \"" << options.open_caption << "\".\n";
        return kExitRefused;
    }
    // An --asset id that cannot be shown in the opened window refuses the run and prints the
    // captions it works with.
    if (!options.open_asset_id.empty() && !ShowAsset(window, options, file)) {
        std::cerr << "No asset " << options.open_asset_id << " was opened; --asset goes with "
                  << "--open \"" << AssetWindow::kCaption << "\", \""
                  << TransactionWindow::kCaption << "\" or \"" << TransactionJournalsWindow::kKey
                  << "\".\n";
        return kExitRefused;
    }
    // The fixed size makes scripted pictures come out the same size on every run.
    window.resize(MainWindow::kInitialSize);
    // Let the windows lay themselves out before they are drawn.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (!window.SaveScreenshot(ToQt(options.screenshot_path))) {
        std::cerr << "Cannot write " << options.screenshot_path << ".\n";
        return kExitRefused;
    }
    return 0;
}

// Printed by --help. FILE.DAT, DEBUG and MAINTENANCE are plain words on the command line; the rest
// are switches.
constexpr const char* kUsage =
    "Usage: quillfen-desktop [FILE.DAT] [DEBUG] [MAINTENANCE]\n"
    "                        [--open CAPTION [--asset ID] --screenshot OUT.png]\n"
    "                        [--open Report --report TITLE --screenshot OUT.png]\n"
    "Opens the company file, or the welcome screen.\n"
    "  DEBUG                  open files shared and show failing statements\n"
    "  MAINTENANCE            show the Maintenance menu\n"
    "  --open CAPTION         open the window with this caption\n"
    "  --asset ID             with --open \"Asset Information\", \"Asset Transaction\" or\n"
    "                         \"Journal Entry\": show this asset (its latest transaction)\n"
    "  --report TITLE         with --open \"Report\": preview this report\n"
    "  --screenshot OUT.png   save the main window (or the preview) as a PNG and end\n"
    "                         (no display needed)\n"
    "  --help, --version      print this or the version and end\n";

// Answered before the toolkit starts, so that they work without a display.
std::optional<int> AnswerInformationSwitch(int argc, char** argv) {
    // Every argument is scanned, so --version or --help anywhere ends the run; whichever of them
    // comes first decides the output.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::cout << "quillfen-desktop " << ProgramVersionText() << '\n';
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace

int RunDesktop(int argc, char** argv) {
    // Runs before QApplication is built, so these switches need no display.
    if (const std::optional<int> answered = AnswerInformationSwitch(argc, argv)) return *answered;
    // A picture needs no screen: without a display, scripted runs draw offscreen.
    const bool has_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // The offscreen platform is chosen only when neither an X nor a Wayland display is set and the
    // run has a --screenshot switch. The last argument 0 keeps any QT_QPA_PLATFORM already set.
    for (int i = 1; i < argc && !has_display; ++i) {
        if (std::string_view(argv[i]).starts_with("--screenshot")) {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        }
    }
    // The environment must be set before this line, because the platform plugin is picked when
    // QApplication is constructed.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillfen Pro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillfen Pro"));
    QApplication::setWindowIcon(ProgramIcon());

    const StartupOptions options = ParseStartupOptions(Arguments(QApplication::arguments()));
    for (const std::string& problem : options.problems) std::cerr << problem << '\n';
    // Every problem is printed before the run is refused, so one run reports them all.
    if (!options.problems.empty()) return kExitRefused;
    // A screenshot path alone makes the run scripted: there is no loading window, and the stderr
    // prompter is used.
    const bool scripted = !options.screenshot_path.empty();

    // The documents folder holds company files and the sample company by default.
    EnsureFolder(DocumentsFolder());
    ProgramSettingsFile settings(SettingsFilePath(), DocumentsFolder());
    // A failed load does not stop the start. The error is kept and told only after the main window
    // is shown, so the message has a parent.
    const std::string settings_error = settings.Load();

    std::unique_ptr<LoadingWindow> loading;
    // The loading window is shown and painted once before the slower start-up steps.
    if (!scripted) {
        loading = std::make_unique<LoadingWindow>();
        loading->show();
        QApplication::processEvents();
    }

    QtPrompter dialogs_prompter;
    ScriptedRunPrompter scripted_prompter;
    // This one prompter serves the company file and the main window for the whole run.
    Prompter& prompter = scripted ? static_cast<Prompter&>(scripted_prompter) : dialogs_prompter;

    // The report definitions are part of the installation: without them the program
    // cannot go on.
    std::string definitions_error;
    // The report definitions are checked before the company file exists. The loading window is
    // closed first so that the message is not hidden behind it.
    if (!reports::SharedReportDefinitions(definitions_error)) {
        loading.reset();
        prompter.Inform(std::string(reports::kReportsDamagedMessage));
        return kExitRefused;
    }
    CompanyFile file(prompter);
    file.SetDebug(options.debug);
    ShellDialogs dialogs;
    MainWindow window({options, settings, prompter, file, dialogs});
    // The dialog prompter gets a parent only now, once the main window exists.
    dialogs_prompter.SetParent(&window);

    window.show();
    if (loading) loading->finish(&window);
    // The loading window is dropped once the main window is showing; a scripted run never had one.
    loading.reset();
    if (!settings_error.empty()) {
        prompter.Inform(
            "The settings file cannot be written, so changes to the settings will not "
            "be kept: " +
            settings_error);
    }

    if (scripted) {
        // In a scripted run, a file that fails to open refuses the run, and the welcome screen
        // never appears.
        if (!options.file.empty() && !window.OpenFile(ToQt(options.file))) return kExitRefused;
        return TakeScreenshot(window, options, file);
    }

    const bool opened = !options.file.empty() && window.OpenFile(ToQt(options.file));
    // Without an opened file the welcome screen runs. If it returns false, the program ends with
    // code 0 without entering the event loop.
    if (!opened && !window.RunWelcome(WelcomePlace::StartUp)) return 0;
    // Unlike a scripted run, a caption that opens no window is not treated as an error here.
    if (!options.open_caption.empty()) window.DisplayForm(ToQt(options.open_caption));
    return QApplication::exec();
}

}  // namespace quillfen::app
