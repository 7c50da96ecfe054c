#pragma once
// A main window as the program builds it, with scripted dialogs and a prompter that
// records every message, and helpers to make company files for it.

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "common/folders.h"
#include "data/company_file.h"
#include "data/new_company_file.h"
#include "model/pools/new_file_pool_history.h"
#include "support/recording_prompter.h"

namespace quillfen::test {

// A folder of its own, removed afterwards.
class GuiTempFolder {
  public:
    GuiTempFolder() {
        const char* root = std::getenv("QUILLFEN_TEST_TMP");
        std::string pattern =
            (std::filesystem::path(root ? root : "/tmp") / "case-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }
    ~GuiTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    GuiTempFolder(const GuiTempFolder&) = delete;
    GuiTempFolder& operator=(const GuiTempFolder&) = delete;
    std::string File(const std::string& name) const {
        return (std::filesystem::path(path_) / name).string();
    }

  private:
    std::string path_;
};

// A closed company file for the year to 30 June `year`.
inline std::string MakeCompanyFile(const std::string& path, int year = 2025, bool sbe = true,
                                   const std::string& company = "Test Company Pty Ltd",
                                   bool large_business = false) {
    SilentPrompter silent;
    CompanyFile file(silent);
    NewCompanyFileSettings settings;
    settings.company_name = company;
    settings.current_year = year;
    settings.end_month = 6;
    settings.small_business_entity = sbe;
    settings.large_business = large_business;
    const NewCompanyFileResult result = NewCompanyFile(path, WithPoolHistory(settings), file);
    if (!result.ok) qFatal("cannot make a company file: %s", result.message.c_str());
    return path;
}

// Answers from queues; an empty queue answers Cancel (or Exit on the welcome screen).
class ScriptedDialogs : public app::ShellDialogs {
  public:
    QString ChooseOpenFile(QWidget*, const FileDialogSetup& setup, const QString& folder) override {
        open_titles.push_back(setup.title);
        open_folders.push_back(folder);
        return Next(open_files);
    }
    QString ChooseSaveFile(QWidget*, const FileDialogSetup&, const QString& proposed) override {
        save_proposals.push_back(proposed);
        return Next(save_files);
    }
    WelcomeResult Welcome(app::MainWindow&) override {
        ++welcome_shown;
        if (welcome.empty()) return WelcomeResult::Exit;
        const WelcomeResult result = welcome.front();
        welcome.pop_front();
        return result;
    }
    std::optional<bool> SampleCompanyKind(QWidget*) override {
        if (sample_kinds.empty()) return std::nullopt;
        const std::optional<bool> kind = sample_kinds.front();
        sample_kinds.pop_front();
        return kind;
    }
    std::optional<NewFileForm> NewCompanyFile(QWidget*, const NewFileForm&, Prompter&) override {
        if (new_files.empty()) return std::nullopt;
        const std::optional<NewFileForm> form = new_files.front();
        new_files.pop_front();
        return form;
    }
    void About(QWidget*, const QString&) override { ++about_shown; }
    bool ConfirmBackup(QWidget*) override {
        ++backup_confirm_shown;
        if (backup_confirm_answers.empty()) return false;
        const bool answer = backup_confirm_answers.front();
        backup_confirm_answers.pop_front();
        return answer;
    }
    QString ChooseFileName(QWidget*, const FileDialogSetup& setup, const QString& proposed) override {
        name_titles.push_back(setup.title);
        name_proposals.push_back(proposed);
        return Next(name_files);
    }

    std::deque<QString> open_files;  // an empty string cancels
    std::deque<QString> save_files;
    std::deque<WelcomeResult> welcome;
    std::deque<std::optional<bool>> sample_kinds;
    std::deque<std::optional<NewFileForm>> new_files;
    std::deque<bool> backup_confirm_answers;  // an empty queue answers No
    std::deque<QString> name_files;            // the backup and save-as dialogs

    std::vector<std::string> open_titles;
    std::vector<QString> open_folders;
    std::vector<QString> save_proposals;
    int welcome_shown = 0;
    int about_shown = 0;
    int backup_confirm_shown = 0;
    std::vector<std::string> name_titles;
    std::vector<QString> name_proposals;

  private:
    static QString Next(std::deque<QString>& queue) {
        if (queue.empty()) return {};
        const QString next = queue.front();
        queue.pop_front();
        return next;
    }
};

// The program's shell: settings, file, prompter, dialogs and the main window.
struct Shell {
    explicit Shell(StartupOptions startup = {}, bool prompt_session = false)
        : options(std::move(startup)), settings(SettingsFilePath(), DocumentsFolder()) {
        settings.Load();
        // Closing asks nothing unless a test wants the question.
        settings.Settings().prompt_session = prompt_session;
        settings.Settings().prompt_backup = false;
        window = std::make_unique<app::MainWindow>(
            app::ShellContext{options, settings, prompter, file, dialogs});
    }
    ~Shell() {
        // The window closes as the person's Exit would, without questions.
        settings.Settings().prompt_session = false;
        window.reset();
    }

    int OpenWindowCount() const {
        return static_cast<int>(window->MdiArea()->subWindowList().size());
    }

    StartupOptions options;
    ProgramSettingsFile settings;
    RecordingPrompter prompter;
    CompanyFile file{prompter};
    ScriptedDialogs dialogs;
    std::unique_ptr<app::MainWindow> window;
};

// A screen for tests: a plain widget that counts how many were made and can refuse
// to close.
class TestScreen : public QWidget {
  public:
    explicit TestScreen(int* made = nullptr, bool refuse_close = false)
        : refuse_close_(refuse_close) {
        if (made) ++*made;
        resize(320, 200);
    }
    bool refuse_close_;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse_close_) {
            event->ignore();
        } else {
            QWidget::closeEvent(event);
        }
    }
};

}  // namespace quillfen::test
