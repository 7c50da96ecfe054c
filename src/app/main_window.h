#pragma once
// The main window: the frame of the whole program. It holds the menus, the status
// bar and every screen as a child window, opened through the window table
// (DisplayForm); it opens and closes company files and runs the welcome screen
// whenever none is open. What the menus show comes from MainMenuState.

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>

#include <map>
#include <memory>

#include "app/saved_record.h"
#include "app/shell_dialogs.h"
#include "app/welcome_dialog.h"
#include "app/window_registry.h"
#include "common/program_settings.h"
#include "common/startup_options.h"
#include "data/close_file.h"
#include "data/company_file.h"
#include "data/main_menu.h"
#include "data/shell_status.h"
#include "data/welcome_loop.h"
#include "data/window_table.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace quillfen::app {

class ChildWindow;
class Workspace;
struct ReportPrintContext;

// What the main window works with; all of it outlives the window.
struct ShellContext {
    const StartupOptions& options;
    ProgramSettingsFile& settings;
    Prompter& prompter;
    CompanyFile& file;
    ShellDialogs& dialogs;
};

class MainWindow : public QMainWindow, private CloseFileHooks {
    Q_OBJECT
  public:
    // The size of a new main window, where the screen has room for it.
    static constexpr QSize kInitialSize{1280, 860};

    explicit MainWindow(ShellContext context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The screen for a caption of the window table: the open one brought to the
    // front, else a new one. nullptr when there is no such screen (yet).
    QWidget* DisplayForm(const QString& caption);
    // Brings the window open for a caption to the front; false when none is open.
    bool FormActivate(const QString& caption);
    bool FormDisplayed(const QString& caption) const;
    // Sets every menu entry for the open file, the rights and the windows open.
    void FixMenu();

    // The whole open sequence; on failure the file open before stays open.
    bool OpenFile(const QString& path);
    // The steps before the open file is closed; false when it must stay open.
    bool CloseFile();
    // Creates a company file through the new-file dialog: 0 when none was created,
    // else the welcome result Create. The new file is then open.
    int CreateNewAssetFile();
    // The welcome screen until a file is open; false when the person left.
    bool RunWelcome(WelcomePlace place);
    void RunWelcomeCommand(WelcomeCommand command, QDialog& welcome);
    // Restores a backup through the restore and save-as dialogs; true when the restored
    // file is open.
    bool RestoreFromBackup(QWidget* parent);
    // Closes every child window, last first; false when one refused to close.
    bool CloseAllChildWindows();

    void RunCommand(MenuCommand command);
    // Prints, previews or extracts a report by its title (the Reports menu, the Reports
    // screen and every screen's print buttons); true when it was printed or shown.
    bool PrintReport(const std::string& title, bool preview, bool excel, bool filter_first);
    // What running a report works with: the file, the prompter, the preferences, this
    // window and its printer.
    ReportPrintContext ReportContext();
    // The printer kept between jobs (and set up by "Print Se&tup").
    QPrinter& Printer();
    void ShowHelp(int screen_number);
    bool SaveScreenshot(const QString& path);
    // Passes on to the open screens that a record was saved (RecordSaved).
    void NotifyRecordSaved(SavedRecord kind, int64_t key);

    QAction* Action(MenuCommand command) const;
    QMenu* Menu(MenuId menu) const;
    QMdiArea* MdiArea() const;
    WindowRegistry& Screens() { return screens_; }
    const OpenWindows& Windows() const { return windows_; }
    QString StatusText(int panel) const;
    // Where the open dialog starts.
    QString OpenFolder() const;

  signals:
    // A screen saved a record; screens that show records of the kind listen.
    void RecordSaved(quillfen::app::SavedRecord kind, qint64 key);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool PrintSessionReport() override;
    void OfferBackup() override;

    void BuildMenus();
    void BuildStatusBar();
    void RestoreWindowGeometry();
    void SaveWindowSettings();
    void AfterFileOpened();
    void ShowFileState();
    void ChildClosed(int id);
    ChildWindow* FindChild(int id) const;
    QString ActiveCaption() const;
    void NotAvailable(const QString& what);

    void CommandNew();
    void CommandOpen();
    void CommandExit();
    void CloseActiveWindow();
    void EditCommand(MenuCommand command);
    void DeleteSelectedRow();
    void PoolInformation();
    void CommandBackup();
    void CommandRestore();
    void CommandStartNewYear();
    // The welcome screen's backup of a file chosen with the open dialog.
    void BackupChosenFile(QWidget* parent);
    // Where the backup dialog starts: the folder used last, else the backup folder.
    QString BackupDialogFolder() const;
    void CompactOpenFile();
    void CompactAnotherFile();
    bool CompactFile(const QString& path);
    void RememberFolder(const QString& path);
    void TrackTextControl(QWidget* now);
    void UpdateEditMenu();

    ShellContext context_;
    WindowRegistry screens_;
    OpenWindows windows_;
    Workspace* mdi_ = nullptr;
    ShellStatus status_;
    QLabel* year_panel_ = nullptr;
    QLabel* file_panel_ = nullptr;
    std::map<MenuCommand, QAction*> actions_;
    std::map<MenuCommand, QAction*> separators_;
    std::map<MenuId, QMenu*> menus_;
    std::map<MenuId, QAction*> menu_separators_;
    std::vector<QMenu*> report_menus_;  // one per report type, under "&Reports"
    QPointer<QWidget> text_control_;  // the text edit with the keyboard focus
    std::unique_ptr<QPrinter> printer_;
    bool closing_ = false;  // Exit has done the closing steps
    bool move_long_life_to_general_ = false;
    QString backup_dialog_folder_;   // where the backup dialog was last used
    QString restore_dialog_folder_;  // where the restore dialog was last used
};

}  // namespace quillfen::app
