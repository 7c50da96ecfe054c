#include "app/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/brand.h"
#include "app/child_window.h"
#include "app/help.h"
#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "app/reports/print_report.h"
#include "app/reports/reports_menu.h"
#include "app/workspace.h"
#include "app/year_end/end_of_year_wizard.h"
#include "common/clock.h"
#include "common/folders.h"
#include "common/help_pages.h"
#include "data/backup_company_file.h"
#include "data/compact.h"
#include "data/main_menu_state.h"
#include "data/replace_company_file.h"
#include "data/restore_backup.h"
#include "model/pools/new_file_pool_history.h"
#include "model/sample_company.h"
#include "model/year_end/end_of_year_run.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"

namespace quillfen::app {
namespace {

// The busy cursor for the length of a scope.
class BusyCursor {
  public:
    // Pushes the wait cursor onto Qt's override stack and the destructor pops it, so nested busy
    // scopes stack and unwind in order.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is barred because each copy would pop the cursor once more on destruction.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A caption without the "&" that marks its access key.
QString PlainCaption(std::string_view caption) {
    // Removes every '&', so "Save &As" becomes "Save As" for use inside messages.
    QString text = ToQt(caption);
    text.remove(QLatin1Char('&'));
    return text;
}

// The welcome loop's actions, through the main window and its dialogs.
class WelcomeActionsOf final : public WelcomeActions {
  public:
    // Holds references only, so it must not outlive the window or the context; RunWelcome keeps it
    // on the stack for the length of the loop.
    explicit WelcomeActionsOf(MainWindow& window, ShellContext& context)
        : window_(window), context_(context) {}

    WelcomeResult ShowWelcome() override { return context_.dialogs.Welcome(window_); }
    std::optional<std::string> ChooseFileToOpen() override {
        const QString path = context_.dialogs.ChooseOpenFile(&window_, OpenCompanyFileDialog(),
                                                             window_.OpenFolder());
        // An empty path means the dialog was cancelled.
        if (path.isEmpty()) return std::nullopt;
        return ToStd(path);
    }
    bool OpenFile(const std::string& path) override { return window_.OpenFile(ToQt(path)); }
    std::optional<bool> AskSampleKind() override {
        return context_.dialogs.SampleCompanyKind(&window_);
    }
    bool PrepareSampleCompany(const std::string& path, bool sbe) override {
        // The sample's parent folder is created before the file is written into it.
        EnsureFolder(std::filesystem::path(path).parent_path().string());
        NewCompanyFileResult result;
        {
            // The busy cursor covers only the creation, so the message below appears with the
            // normal cursor.
            BusyCursor busy;
            result = CreateSampleCompany(path, sbe, Today());
        }
        // A failure is reported only when it carries a message; success is silent here.
        if (!result.ok && !result.message.empty()) context_.prompter.Inform(result.message);
        return result.ok;
    }
    // Passes on CreateNewAssetFile's code: 0 when cancelled, or the value of WelcomeResult::Create
    // on success.
    int CreateNewFile() override { return window_.CreateNewAssetFile(); }
    void Inform(const std::string& text) override { context_.prompter.Inform(text); }

  private:
    MainWindow& window_;
    ShellContext& context_;
};

// The backup's screens as the desktop shows them. The backup dialog starts where it was
// last used.
class DesktopBackupScreens final : public BackupScreens {
  public:
    // folder is a reference to the caller's remembered folder, and a chosen file name is written
    // back into it. An empty let_go means nothing has to close before the file is let go.
    DesktopBackupScreens(QWidget* parent, ShellDialogs& dialogs, QString& folder,
                         std::function<bool()> let_go = {})
        : parent_(parent), dialogs_(dialogs), folder_(folder), let_go_(std::move(let_go)) {}

    bool ConfirmBackup() override { return dialogs_.ConfirmBackup(parent_); }
    std::optional<std::string> ChooseBackupFile(const std::string& proposed) override {
        const QString path = dialogs_.ChooseFileName(parent_, BackupFileDialog(), ToQt(proposed));
        if (path.isEmpty()) return std::nullopt;
        // Stores the folder of the chosen archive, not the file itself, through the reference.
        folder_ = QFileInfo(path).absolutePath();
        return ToStd(path);
    }
    // With no callback the file may always be let go; otherwise the callback decides, as when
    // CloseAllChildWindows is refused.
    bool ReadyToLetGo() override { return !let_go_ || let_go_(); }

  private:
    QWidget* parent_;
    ShellDialogs& dialogs_;
    QString& folder_;
    std::function<bool()> let_go_;
};

// A name is taken by a file, a folder or even a link that leads nowhere.
bool NameIsTaken(const QString& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // taken; the error code keeps a failed lookup from throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(ToStd(path), ec));
}

}  // namespace

MainWindow::MainWindow(ShellContext context, QWidget* parent)
    : QMainWindow(parent), context_(context), screens_(WindowRegistry::BuiltScreens()) {
    setWindowTitle(QStringLiteral("Quillfen Pro"));
    setWindowIcon(ProgramIcon());
    mdi_ = new Workspace(this);
    setCentralWidget(mdi_);
    // Any change of the front child window can change which entries apply, so the menu is
    // recomputed.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { FixMenu(); });
    // Every focus change is followed, so the Edit menu knows which text field it acts on.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { TrackTextControl(now); });

    BuildMenus();
    BuildStatusBar();
    RestoreWindowGeometry();
    ShowFileState();
    FixMenu();
}

MainWindow::~MainWindow() {
    // The child windows close as the frame is torn down; by then this window's own
    // parts are gone, so nothing they signal may reach it.
    disconnect(mdi_, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    // Each child's Closed signal leads to ChildClosed, which touches windows_ and the menus, so
    // those connections are cut as well.
    for (QMdiSubWindow* window : mdi_->subWindowList()) disconnect(window, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- menus

void MainWindow::BuildMenus() {
    menus_[MenuId::Bar] = nullptr;
    for (const MenuEntry& entry : MainMenuEntries()) {
        // at() throws for a menu not yet built, so the table must list each submenu before the
        // entries placed in it.
        QMenu* parent = entry.menu == MenuId::Bar ? nullptr : menus_.at(entry.menu);
        if (entry.submenu) {
            // A submenu with no parent goes straight onto the menu bar.
            QMenu* menu = parent ? parent->addMenu(ToQt(entry.caption))
                                 : menuBar()->addMenu(ToQt(entry.caption));
            // Separators are placed only between nested menus, never on the bar.
            if (entry.separator_before && parent) {
                menu_separators_[*entry.submenu] = parent->insertSeparator(menu->menuAction());
            }
            menus_[*entry.submenu] = menu;
            continue;
        }
        // A non-submenu entry must carry a command, and it needs a parent menu, because parent is
        // used here without a check.
        const MenuCommand command = *entry.command;
        // The separator is kept under its command, so it hides whenever that command is hidden.
        if (entry.separator_before) separators_[command] = parent->addSeparator();
        QAction* action = parent->addAction(ToQt(entry.caption));
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        actions_[command] = action;
    }
    actions_.at(MenuCommand::MoveLongLifeToGeneral)->setCheckable(true);
    actions_.at(MenuCommand::New)->setShortcut(QKeySequence::New);
    actions_.at(MenuCommand::Open)->setShortcut(QKeySequence::Open);
    actions_.at(MenuCommand::CloseWindow)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    actions_.at(MenuCommand::Cut)->setShortcut(QKeySequence::Cut);
    actions_.at(MenuCommand::Copy)->setShortcut(QKeySequence::Copy);
    actions_.at(MenuCommand::Paste)->setShortcut(QKeySequence::Paste);
    actions_.at(MenuCommand::UserGuide)->setShortcut(QKeySequence::HelpContents);
    // Cut, Copy, Paste and Clear are worked out each time the Edit menu opens, because the
    // selection and the clipboard change without any event this window follows.
    connect(menus_.at(MenuId::Edit), &QMenu::aboutToShow, this, &MainWindow::UpdateEditMenu);

    // Below the fixed entries of the Reports menu, the reports themselves.
    std::string error;
    // If the definitions cannot be loaded, error is left unused and the Reports menu keeps only
    // its fixed entries.
    if (const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error)) {
        QMenu* menu = menus_.at(MenuId::Reports);
        menu->addSeparator();
        // A report picked from these menus is printed with filter_first set, and with no preview
        // or Excel output.
        report_menus_ = BuildReportsMenu(*menu, *definitions, [this](const std::string& title) {
            PrintReport(title, false, false, true);
        });
    }
}

void MainWindow::NotifyRecordSaved(SavedRecord kind, int64_t key) {
    // Passes the save on as a signal to whichever screens are connected.
    emit RecordSaved(kind, key);
}

QAction* MainWindow::Action(MenuCommand command) const {
    // at() throws for a command that has no action, so every caller must pass a command from the
    // menu table.
    return actions_.at(command);
}

QMenu* MainWindow::Menu(MenuId menu) const {
    return menus_.at(menu);
}

QMdiArea* MainWindow::MdiArea() const {
    return mdi_;
}

void MainWindow::FixMenu() {
    // Collects the inputs, lets MainMenuState decide, then applies the result to every action,
    // every separator and every submenu.
    MainMenuInputs in;
    in.file_open = context_.file.IsOpen();
    // The file state is read only while a file is open; otherwise the input keeps its default.
    if (in.file_open) in.state = context_.file.State();
    in.system_444 = status_.show_rates_before_1999;
    in.maintenance = context_.options.maintenance;
    in.insurance = context_.options.insurance;
    in.barcodes = context_.settings.Settings().barcodes;
    in.move_long_life_to_general = move_long_life_to_general_;
    in.closable_windows = windows_.ClosableCount();
    // The caption of the front window lets entries depend on which screen is active.
    in.active_caption = ToStd(ActiveCaption());
    const MainMenuState state(in);

    for (const auto& [command, action] : actions_) {
        const MenuItemState& item = state.Item(command);
        action->setText(ToQt(item.caption));
        action->setVisible(item.visible);
        action->setEnabled(item.enabled);
        // Only checkable actions take the check state; for the rest it is ignored.
        if (action->isCheckable()) action->setChecked(item.checked);
        if (const auto it = separators_.find(command); it != separators_.end()) {
            it->second->setVisible(item.visible);
        }
    }
    // Report submenus are enabled by whether a file is open alone, apart from MainMenuState.
    for (QMenu* menu : report_menus_) menu->menuAction()->setEnabled(in.file_open);
    for (const auto& [id, menu] : menus_) {
        // This skips the Bar entry, which maps to null.
        if (!menu) continue;
        const bool visible = state.MenuVisible(id);
        menu->menuAction()->setVisible(visible);
        if (const auto it = menu_separators_.find(id); it != menu_separators_.end()) {
            it->second->setVisible(visible);
        }
    }
}

void MainWindow::TrackTextControl(QWidget* now) {
    // The Edit menu acts on the text edit that has the focus; an editor inside a
    // combined control (spin box, combo box) counts too.
    if (qobject_cast<QLineEdit*>(now) || qobject_cast<QTextEdit*>(now) ||
        qobject_cast<QPlainTextEdit*>(now)) {
        // A text field is remembered. Focus moving to nothing keeps the last field, which happens
        // when now is null as the program loses focus; focus on any other widget outside the menus
        // forgets it.
        text_control_ = now;
    } else if (now && !menuBar()->isAncestorOf(now) && !qobject_cast<QMenu*>(now->window())) {
        // The menus themselves do not count: the Edit menu acts on the field left.
        text_control_ = nullptr;
    }
}

void MainWindow::UpdateEditMenu() {
    EditMenuInputs in;
    // With no known control, selection_length keeps its default value.
    in.has_text_control = !text_control_.isNull();
    if (auto* line = qobject_cast<QLineEdit*>(text_control_.data())) {
        // The count is in QString units; for example, "abc" selected in a line edit gives 3.
        in.selection_length = static_cast<int>(line->selectedText().size());
    } else if (auto* text = qobject_cast<QTextEdit*>(text_control_.data())) {
        in.selection_length = static_cast<int>(text->textCursor().selectedText().size());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(text_control_.data())) {
        in.selection_length = static_cast<int>(plain->textCursor().selectedText().size());
    }
    // mimeData can be null, so it is checked before hasText.
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    in.clipboard_has_text = clip && clip->hasText();
    const EditMenuEnabled enabled = EditMenuEnabledFor(in);
    actions_.at(MenuCommand::Cut)->setEnabled(enabled.cut);
    actions_.at(MenuCommand::Copy)->setEnabled(enabled.copy);
    actions_.at(MenuCommand::Paste)->setEnabled(enabled.paste);
    actions_.at(MenuCommand::Clear)->setEnabled(enabled.clear);
}

// ---------------------------------------------------------------- status bar

void MainWindow::BuildStatusBar() {
    year_panel_ = new QLabel(this);
    // The year panel's minimum width fits the text "Financial Year: 0000" plus 24 pixels, so the
    // panel does not shift as the year text changes.
    year_panel_->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("Financial Year: 0000")) + 24);
    year_panel_->setContentsMargins(4, 0, 12, 0);
    file_panel_ = new QLabel(this);
    statusBar()->addWidget(year_panel_);
    // A stretch of 1 gives the file panel all the width left over.
    statusBar()->addWidget(file_panel_, 1);
}

void MainWindow::ShowFileState() {
    status_ = ShellStatusOf(context_.file);
    year_panel_->setText(ToQt(status_.year_panel));
    file_panel_->setText(ToQt(status_.file_panel));
    mdi_->SetCaption(ToQt(status_.company_name), ToQt(status_.year_range));
}

QString MainWindow::StatusText(int panel) const {
    // Panel 0 is the year panel; any other number gives the file panel.
    return panel == 0 ? year_panel_->text() : file_panel_->text();
}

// ---------------------------------------------------------------- window table

bool MainWindow::FormDisplayed(const QString& caption) const {
    return windows_.Displayed(ToStd(caption));
}

bool MainWindow::FormActivate(const QString& caption) {
    // Fails when no window has this caption, or when its id no longer matches a live child.
    const std::optional<int> id = windows_.Find(ToStd(caption));
    if (!id) return false;
    ChildWindow* child = FindChild(*id);
    if (!child) return false;
    // A minimized window is restored before it is activated, so it shows in front.
    if (child->isMinimized()) child->showNormal();
    mdi_->setActiveSubWindow(child);
    // Focus goes to the screen's own widget so typing reaches it straight away.
    if (child->widget()) child->widget()->setFocus();
    return true;
}

QWidget* MainWindow::DisplayForm(const QString& caption) {
    // An open window with this caption is brought to the front instead of opening a second one. An
    // unknown caption returns null without a message; a known caption with no factory gives the
    // not-available message.
    BusyCursor busy;
    if (FormActivate(caption)) return mdi_->activeSubWindow()->widget();
    const std::string key = ToStd(caption);
    if (!FindWindowTableEntry(key)) return nullptr;
    const ScreenFactory* factory = screens_.Find(key);
    if (!factory) {
        NotAvailable(QStringLiteral("The \"%1\" window").arg(caption));
        return nullptr;
    }

    // Painting is held off until the window is placed and sized, so it never draws at its default
    // spot; every return after this point must turn painting back on, as the null-widget branch
    // does.
    mdi_->setUpdatesEnabled(false);
    ScreenContext screen{context_.file, context_.prompter, context_.settings.Settings(), *this,
                         context_.options};
    QWidget* widget = (*factory)(screen);
    if (!widget) {
        mdi_->setUpdatesEnabled(true);
        return nullptr;
    }
    // The id is taken only once the widget exists, so a factory that returns null uses up no
    // entry.
    const int id = windows_.Add(key);
    auto* child = new ChildWindow(id);
    child->setWidget(widget);
    child->setWindowTitle(ToQt(WindowCaptionOf(key)));
    child->setWindowIcon(windowIcon());
    mdi_->addSubWindow(child);
    // When the child closes, ChildClosed removes its id from the table.
    connect(child, &ChildWindow::Closed, this, &MainWindow::ChildClosed);
    // A widget that is already marked maximized opens maximized and skips the cascade.
    if (widget->windowState() & Qt::WindowMaximized) {
        child->showMaximized();
    } else {
        // The cascade position comes from the table's counter; the ResetCounter calls made when
        // files change send new windows back to the first offset.
        const int offset = OpenWindows::CascadeOffset(windows_.Counter());
        child->move(offset, offset);
        child->show();
        // The workspace cuts a new window down to its own size; a screen opens at its own
        // size instead, and a smaller workspace scrolls.
        if (widget->sizeHint().isValid()) {
            // expandedTo keeps the larger of each size: a child of 300x200 with a hint of 400x150
            // becomes 400x200.
            child->resize(child->size().expandedTo(child->sizeHint()));
        }
    }
    mdi_->setUpdatesEnabled(true);
    mdi_->viewport()->update();
    mdi_->setActiveSubWindow(child);
    // The number of closable windows and the front caption have both changed.
    FixMenu();
    return widget;
}

ChildWindow* MainWindow::FindChild(int id) const {
    // A plain search through the sub-windows; any that are not ChildWindow are skipped.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* child = qobject_cast<ChildWindow*>(window);
        if (child && child->Id() == id) return child;
    }
    return nullptr;
}

QString MainWindow::ActiveCaption() const {
    auto* child = qobject_cast<ChildWindow*>(mdi_->activeSubWindow());
    // Empty when no window is active, or when the active one is not a ChildWindow.
    return child ? ToQt(windows_.KeyOf(child->Id())) : QString();
}

void MainWindow::ChildClosed(int id) {
    windows_.Remove(id);
    // The area picks the next active window after this; the menu follows then too.
    FixMenu();
}

bool MainWindow::CloseAllChildWindows() {
    // Windows close newest first. The first one that refuses stops the loop, leaving it and every
    // older window open, and the false result makes callers give up their command.
    QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    std::reverse(windows.begin(), windows.end());
    for (QMdiSubWindow* window : windows) {
        if (!window->close()) return false;
    }
    return true;
}

void MainWindow::CloseActiveWindow() {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    // The Command Centre window is never closed by this command.
    if (active && ActiveCaption() != ToQt(kCommandCentreCaption)) active->close();
}

// ---------------------------------------------------------------- company file

bool MainWindow::OpenFile(const QString& path) {
    // A refused close aborts before the file is touched.
    if (!CloseAllChildWindows()) return false;
    windows_.ResetCounter();
    CompanyFile& file = context_.file;
    // The previous name is kept so it can be reopened if this open fails.
    const std::string previous = file.IsOpen() ? file.State().FileName : std::string();
    // The currency symbol from the settings is set before each open.
    file.SetCurrencySymbol(context_.settings.Settings().currency_in_windows);
    bool opened = false;
    {
        BusyCursor busy;
        opened = file.OpenFile(ToStd(path));
    }
    if (opened) {
        AfterFileOpened();
        return true;
    }
    // The file that was open before carries on, so the person is where they were.
    if (!previous.empty() && previous != ToStd(path)) {
        BusyCursor busy;
        if (file.OpenFile(previous)) AfterFileOpened();
    }
    // The status and menus follow whatever file, if any, is open now.
    ShowFileState();
    FixMenu();
    return false;
}

void MainWindow::AfterFileOpened() {
    // Every file starts from the report filter's defaults.
    reports::ResetReportFilter(reports::SharedReportFilter(), context_.file.State(), Today());
    ShowFileState();
    FixMenu();
    // The To Do List opens at start only when the setting is on and a screen is registered under
    // that caption.
    if (context_.settings.Settings().todo_at_start && screens_.Find("To Do List")) {
        DisplayForm(QStringLiteral("To Do List"));
    }
}

bool MainWindow::CloseFile() {
    const ProgramSettings& s = context_.settings.Settings();
    // The close steps are told whether to prompt for the session report and for a backup, and they
    // return false if the person cancels.
    return CloseFileSteps(context_.file, {s.prompt_session, s.prompt_backup}, *this);
}

bool MainWindow::PrintSessionReport() {
    // The session report prints straight away, with no preview, no Excel output and no filter
    // dialog.
    return PrintReport("Session Report", false, false, false);
}

bool MainWindow::PrintReport(const std::string& title, bool preview, bool excel,
                             bool filter_first) {
    // The app:: prefix reaches the free function that shares this member's name.
    return app::PrintReport(ReportContext(), title, preview, excel, filter_first);
}

ReportPrintContext MainWindow::ReportContext() {
    // Built afresh for each report, so it carries the current settings and the current count of
    // open windows.
    return ReportPrintContext{context_.file,
                              context_.prompter,
                              context_.settings.Settings(),
                              this,
                              Printer(),
                              static_cast<int>(windows_.Count()),
                              [this](int help_screen) { ShowHelp(help_screen); },
                              context_.options.no_dep_calc};
}

QPrinter& MainWindow::Printer() {
    // The printer is created on first use and kept, so choices made in Print Setup carry over to
    // later reports.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void MainWindow::OfferBackup() {
    // Backs up with a confirmation step and a name prompt, but with no let-go callback, so the
    // screens stay open.
    CompanyFile& file = context_.file;
    const std::string path = file.State().FileName;
    const AccessRights rights = file.State().Rights;
    DesktopBackupScreens screens(this, context_.dialogs, backup_dialog_folder_);
    BackupRequest request;
    request.company_path = path;
    request.backup_folder = ToStd(BackupDialogFolder());
    request.confirm = true;
    request.ask_for_name = true;
    BackupCompanyFile(file, request, screens);
    // The file stays open until the command that closes it puts another in its place, so a
    // command cancelled after this leaves the person where they were.
    if (!file.IsOpen()) {
        BusyCursor busy;
        // Reopening puts back the rights that were held before the backup.
        if (file.OpenFile(path)) file.MutableState().Rights = rights;
    }
    ShowFileState();
    FixMenu();
}

QString MainWindow::BackupDialogFolder() const {
    // The last folder used is kept only while it is still a directory.
    if (!backup_dialog_folder_.isEmpty() && QFileInfo(backup_dialog_folder_).isDir()) {
        return backup_dialog_folder_;
    }
    const std::string& folder = context_.settings.Settings().backup_folder;
    // The configured backup folder is created if it is missing; an empty setting gives an empty
    // folder.
    if (!folder.empty()) EnsureFolder(folder);
    return ToQt(folder);
}

void MainWindow::CommandBackup() {
    // Unlike OfferBackup, this asks for no confirmation, and the child screens close only once a
    // name has been chosen.
    CompanyFile& file = context_.file;
    if (!file.IsOpen()) return;
    const std::string path = file.State().FileName;
    const AccessRights rights = file.State().Rights;
    // The screens working on the file close only once the person has settled on a name.
    DesktopBackupScreens screens(this, context_.dialogs, backup_dialog_folder_,
                                 [this] { return CloseAllChildWindows(); });
    BackupRequest request;
    request.company_path = path;
    request.backup_folder = ToStd(BackupDialogFolder());
    request.ask_for_name = true;
    BackupCompanyFile(file, request, screens);
    if (file.IsOpen()) return;  // stopped before the file was let go
    // Open again, whether the archive was written or not.
    windows_.ResetCounter();
    // Reopening goes through OpenFile, which also resets the report filter and can open the To Do
    // List; the rights held before are then restored.
    if (OpenFile(ToQt(path))) {
        file.MutableState().Rights = rights;
        FixMenu();
        return;
    }
    // If the file cannot be reopened and the welcome loop ends with no file, the window closes.
    // closing_ is set first, so closeEvent does not run the close steps a second time.
    if (!RunWelcome(WelcomePlace::StartUp)) {
        closing_ = true;
        close();
    }
}

void MainWindow::BackupChosenFile(QWidget* parent) {
    // Backs up any chosen file, not only the one that is open, with the dialogs parented to the
    // caller.
    const QString path = context_.dialogs.ChooseOpenFile(parent, OpenCompanyFileDialog(), OpenFolder());
    if (path.isEmpty()) return;
    RememberFolder(path);
    DesktopBackupScreens screens(parent, context_.dialogs, backup_dialog_folder_);
    BackupRequest request;
    request.company_path = ToStd(path);
    request.backup_folder = ToStd(BackupDialogFolder());
    request.ask_for_name = true;
    // Completion is announced only for the Written outcome.
    if (BackupCompanyFile(context_.file, request, screens).outcome == BackupOutcome::Written) {
        context_.prompter.Inform(std::string(kBackupCompleted));
    }
}

bool MainWindow::RestoreFromBackup(QWidget* parent) {
    // The restore dialog starts in the last archive folder used, or in the backup folder from the
    // settings if none has been used yet.
    const QString folder = restore_dialog_folder_.isEmpty()
                               ? ToQt(context_.settings.Settings().backup_folder)
                               : restore_dialog_folder_;
    const QString archive = context_.dialogs.ChooseOpenFile(parent, RestoreFileDialog(), folder);
    if (archive.isEmpty()) return false;
    restore_dialog_folder_ = QFileInfo(archive).absolutePath();
    // The archive's own entry name is used to propose the restored file's name inside the
    // open-file folder.
    const BackupEntryName entry = ReadBackupEntryName(ToStd(archive));
    if (!entry.ok) {
        context_.prompter.Inform(entry.message);
        return false;
    }
    const QString proposed = QDir(OpenFolder()).filePath(ToQt(entry.name));
    QString target = context_.dialogs.ChooseFileName(parent, SaveCompanyFileDialog(), proposed);
    // Picking a name that is already taken shows the in-use message and opens the dialog again on
    // that same name, until the person picks a free name or cancels.
    while (!target.isEmpty() && NameIsTaken(target)) {
        context_.prompter.Inform(RestoreNameInUseMessage(ToStd(target)));
        target = context_.dialogs.ChooseFileName(parent, SaveCompanyFileDialog(), target);
    }
    // The screens close only after a free name has been settled, so cancelling leaves them as they
    // were.
    if (target.isEmpty() || !CloseAllChildWindows()) return false;

    windows_.ResetCounter();
    CompanyFile& file = context_.file;
    const std::string previous = file.IsOpen() ? file.State().FileName : std::string();
    file.SetCurrencySymbol(context_.settings.Settings().currency_in_windows);
    RestoreResult result;
    {
        BusyCursor busy;
        result = RestoreBackup(ToStd(archive), ToStd(target), file);
    }
    if (result.ok) {
        // The next open dialog then starts in the folder of the restored file.
        RememberFolder(target);
        AfterFileOpened();
        return true;
    }
    if (!result.message.empty()) context_.prompter.Inform(result.message);
    // The file open before carries on.
    if (!file.IsOpen() && !previous.empty()) {
        BusyCursor busy;
        file.OpenFile(previous);
    }
    ShowFileState();
    FixMenu();
    return false;
}

void MainWindow::CommandRestore() {
    // The close steps must succeed before the restore starts.
    if (!CloseAllChildWindows() || !CloseFile()) return;
    RestoreFromBackup(this);
    // Whether or not the restore worked, having no open file leads to the welcome loop.
    if (!context_.file.IsOpen() && !RunWelcome(WelcomePlace::StartUp)) {
        closing_ = true;
        close();
    }
}

void MainWindow::CommandStartNewYear() {
    CompanyFile& file = context_.file;
    // The close steps, with their prompts, run before the refusal check.
    if (!file.IsOpen() || !CloseFile()) return;
    // Refused up front, so nobody walks the pages to a run that cannot start.
    if (const std::optional<std::string> refusal = CheckCanStartNewYear(file)) {
        context_.prompter.Inform(*refusal);
        return;
    }
    if (!CloseAllChildWindows()) return;
    const std::string path = file.State().FileName;
    const AccessRights rights = file.State().Rights;
    bool finished = false;
    // An exception from the wizard is shown to the person and counted as not finished.
    try {
        EndOfYearWizard wizard(file, context_.prompter, Today(), this);
        finished = wizard.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        context_.prompter.Inform(e.what());
    }
    windows_.ResetCounter();
    if (finished) {
        // The file is closed whether or not the wizard finished; only a finished run reopens it
        // with the earlier rights.
        file.Close();
        if (OpenFile(ToQt(path))) {
            file.MutableState().Rights = rights;
            FixMenu();
            return;
        }
    } else {
        file.Close();
        ShowFileState();
        FixMenu();
    }
    // A cancelled wizard, a failed run or a failed reopen all end in the welcome loop, and the
    // program closes if that loop leaves no file.
    if (!RunWelcome(WelcomePlace::StartUp)) {
        closing_ = true;
        close();
    }
}

int MainWindow::CreateNewAssetFile() {
    // The form keeps its entries between rounds, so cancelling the save dialog returns to the form
    // as it was filled in. Only cancelling the form returns 0; a failed creation goes round again.
    CompanyFile& file = context_.file;
    NewFileForm form = NewFileForm::ForToday(Today());
    for (;;) {
        const std::optional<NewFileForm> accepted =
            context_.dialogs.NewCompanyFile(this, form, context_.prompter);
        if (!accepted) return 0;
        form = *accepted;
        // The proposed file name sits in the company files folder from the settings.
        const QString proposed = QDir(ToQt(context_.settings.Settings().company_files_folder))
                                     .filePath(ToQt(form.ProposedFileName()));
        const QString path =
            context_.dialogs.ChooseSaveFile(this, NewCompanyFileDialog(), proposed);
        if (path.isEmpty()) continue;

        // Child windows close only after a path has been chosen; a refusal ends the command with
        // 0.
        if (!CloseAllChildWindows()) return 0;
        const std::string previous = file.IsOpen() ? file.State().FileName : std::string();
        NewCompanyFileResult result;
        {
            BusyCursor busy;
            // The form's settings pass through WithPoolHistory before the file is created.
            result = CreateCompanyFileReplacing(ToStd(path), WithPoolHistory(form.Settings()), file);
        }
        if (result.ok) {
            RememberFolder(path);
            windows_.ResetCounter();
            AfterFileOpened();
            // Success returns the value of WelcomeResult::Create, which is always nonzero so it is
            // never taken for a cancel.
            return static_cast<int>(WelcomeResult::Create);
        }
        if (!result.message.empty()) context_.prompter.Inform(result.message);
        // Nothing was created: the file open before carries on.
        if (!previous.empty()) {
            BusyCursor busy;
            file.OpenFile(previous);
        }
        ShowFileState();
        FixMenu();
    }
}

bool MainWindow::RunWelcome(WelcomePlace place) {
    // The documents folder is created before the loop uses it.
    EnsureFolder(DocumentsFolder());
    WelcomeActionsOf actions(*this, context_);
    const WelcomeOutcome outcome = RunWelcomeLoop(
        actions, place, {DocumentsFolder(), context_.settings.Settings().reset_sample_company});
    // Returns whether the loop ended with a file open; the Account List opens only when the
    // outcome asks for it.
    if (!outcome.file_open) return false;
    if (outcome.open_account_list) DisplayForm(QStringLiteral("Account List"));
    FixMenu();
    return true;
}

void MainWindow::RunWelcomeCommand(WelcomeCommand command, QDialog& welcome) {
    // Runs the welcome dialog's extra commands, with their dialogs parented to the welcome dialog.
    switch (command) {
        case WelcomeCommand::WhatsNew:
            ShowHelp(1043);
            break;
        case WelcomeCommand::CompactAndRepair: {
            const QString path =
                context_.dialogs.ChooseOpenFile(&welcome, OpenCompanyFileDialog(), OpenFolder());
            if (!path.isEmpty() && CompactFile(path)) {
                context_.prompter.Inform("Compact and Repair Completed");
            }
            break;
        }
        case WelcomeCommand::BackupAssetFile:
            BackupChosenFile(&welcome);
            break;
        case WelcomeCommand::OpenFromBackup:
            // A successful restore ends the welcome dialog with the Restored result.
            if (RestoreFromBackup(&welcome)) welcome.done(static_cast<int>(WelcomeResult::Restored));
            break;
        case WelcomeCommand::CheckForUpdates:
            NotAvailable(QStringLiteral("\"Check for program updates\""));
            break;
    }
}

bool MainWindow::CompactFile(const QString& path) {
    // The folder is remembered before the compact runs, even if the compact then fails.
    RememberFolder(path);
    CompactResult result;
    {
        BusyCursor busy;
        // A file that is not open is compacted on its own, with no open file handed in.
        result = CompactCompanyFile(ToStd(path), nullptr, false);
    }
    // Only a failure is reported here; callers announce success.
    if (!result.ok) context_.prompter.Inform(result.message);
    return result.ok;
}

void MainWindow::CompactOpenFile() {
    CompanyFile& file = context_.file;
    // Nothing happens unless a file is open and every screen has closed.
    if (!file.IsOpen() || !CloseAllChildWindows()) return;
    const std::string path = file.State().FileName;
    const AccessRights rights = file.State().Rights;
    CompactResult result;
    {
        BusyCursor busy;
        result = CompactCompanyFile(path, &file, true);
    }
    // Compacting opens the file again; the rights of the person who opened it stay.
    if (file.IsOpen()) file.MutableState().Rights = rights;
    ShowFileState();
    FixMenu();
    // The result is always reported, whether success or failure.
    context_.prompter.Inform(result.ok ? std::string("Compact and Repair Completed")
                                       : result.message);
}

void MainWindow::CompactAnotherFile() {
    const QString path =
        context_.dialogs.ChooseOpenFile(this, OpenCompanyFileDialog(), OpenFolder());
    if (path.isEmpty()) return;
    // Picking the file that is already open goes through CompactOpenFile, which closes its screens
    // first.
    if (context_.file.IsOpen() && ToStd(path) == context_.file.State().FileName) {
        CompactOpenFile();
        return;
    }
    if (CompactFile(path)) context_.prompter.Inform("Compact and Repair Completed");
}

QString MainWindow::OpenFolder() const {
    const ProgramSettings& s = context_.settings.Settings();
    // The recent folder is used while it still exists; otherwise the company files folder from the
    // settings is used.
    if (!s.recent_folder.empty() && QFileInfo(ToQt(s.recent_folder)).isDir()) {
        return ToQt(s.recent_folder);
    }
    return ToQt(s.company_files_folder);
}

void MainWindow::RememberFolder(const QString& path) {
    // Stores the folder that holds the file, not the file's own path.
    context_.settings.Settings().recent_folder = ToStd(QFileInfo(path).absolutePath());
}

// ---------------------------------------------------------------- commands

void MainWindow::NotAvailable(const QString& what) {
    context_.prompter.Inform(ToStd(NotAvailableYetMessage(what)));
}

void MainWindow::RunCommand(MenuCommand command) {
    // Commands marked not available yet show a message built from their caption; for example,
    // "&Open" becomes "\"Open\"".
    if (NotAvailableYet(command)) {
        NotAvailable(QStringLiteral("\"%1\"").arg(PlainCaption(MenuEntryOf(command).caption)));
        return;
    }
    using C = MenuCommand;
    switch (command) {
        case C::New:
            CommandNew();
            return;
        case C::Open:
            CommandOpen();
            return;
        case C::CloseWindow:
            CloseActiveWindow();
            return;
        case C::PrintSetup: {
            QPageSetupDialog dialog(&Printer(), this);
            dialog.exec();
            return;
        }
        case C::Backup:
            CommandBackup();
            return;
        case C::Restore:
            CommandRestore();
            return;
        case C::StartNewYear:
            CommandStartNewYear();
            return;
        case C::Exit:
            CommandExit();
            return;
        case C::Cut:
        case C::Copy:
        case C::Paste:
        case C::Clear:
            EditCommand(command);
            return;
        case C::DeleteSomething:
            DeleteSelectedRow();
            return;
        case C::PoolInformation:
            PoolInformation();
            return;
        case C::UserGuide: {
            // F1 asks for the page of the window in front.
            const WindowTableEntry* entry = FindWindowTableEntry(ToStd(ActiveCaption()));
            // A window with no table entry, or no window at all, gets the user guide's main page.
            ShowHelp(entry ? entry->help_screen : kHelpUserGuide);
            return;
        }
        case C::HelpOverview:
            ShowHelp(kHelpUserGuide);
            return;
        case C::OnlineHelpCentre:
            QDesktopServices::openUrl(QUrl(ToQt(context_.options.addresses.docs)));
            return;
        case C::About:
            context_.dialogs.About(this, ToQt(context_.options.addresses.web));
            return;
        case C::MoveLongLifeToGeneral:
            move_long_life_to_general_ = !move_long_life_to_general_;
            FixMenu();
            return;
        case C::CompactThisFile:
            CompactOpenFile();
            return;
        case C::CompactAnotherFile:
            CompactAnotherFile();
            return;
        case C::FixPoolBalances:
        case C::FindHistoryDataFiles:
            return;  // these entries have never done anything
        default:
            break;
    }
    // Commands not handled above open the screen their entry names, and do nothing if the entry
    // names none.
    const MenuEntry& entry = MenuEntryOf(command);
    if (!entry.window.empty()) DisplayForm(ToQt(entry.window));
}

void MainWindow::CommandNew() {
    // Closes the screens and the file before starting, then restarts the cascade.
    if (!CloseAllChildWindows() || !CloseFile()) return;
    windows_.ResetCounter();
    // When the new file is cancelled and no file is open, the welcome loop runs; if it ends
    // without a file, the program closes.
    if (CreateNewAssetFile() == 0 && !context_.file.IsOpen()) {
        if (!RunWelcome(WelcomePlace::AfterCancelledNew)) {
            closing_ = true;
            close();
            return;
        }
    }
    FixMenu();
}

void MainWindow::CommandOpen() {
    if (!CloseAllChildWindows() || !CloseFile()) return;
    const QString path =
        context_.dialogs.ChooseOpenFile(this, OpenCompanyFileDialog(), OpenFolder());
    // Cancelling the open dialog returns at once, without running the welcome loop.
    if (path.isEmpty()) return;
    RememberFolder(path);
    // The welcome loop runs only when the open fails and no file is left open, counting a previous
    // file that was reopened.
    if (!OpenFile(path) && !context_.file.IsOpen() && !RunWelcome(WelcomePlace::StartUp)) {
        closing_ = true;
        close();
    }
}

void MainWindow::CommandExit() {
    // Reset first, so a refused close leaves later close events to prompt again; it is set once
    // the close steps have passed, so closeEvent does not repeat them.
    closing_ = false;
    if (!CloseAllChildWindows() || !CloseFile()) return;
    closing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When the window is closed from the frame itself, closing_ is false and the close steps run
    // here; any refusal keeps the window open.
    if (!closing_ && (!CloseAllChildWindows() || !CloseFile())) {
        event->ignore();
        return;
    }
    // Window settings are saved on every accepted close.
    SaveWindowSettings();
    event->accept();
}

void MainWindow::EditCommand(MenuCommand command) {
    QWidget* control = text_control_.data();
    // The generic lambda is built once for each of the three edit types, each of which has cut,
    // copy, paste and clear; Clear is the default branch.
    auto run = [command](auto* edit) {
        switch (command) {
            case MenuCommand::Cut:
                edit->cut();
                break;
            case MenuCommand::Copy:
                edit->copy();
                break;
            case MenuCommand::Paste:
                edit->paste();
                break;
            default:
                edit->clear();
                break;
        }
    };
    // With no remembered field, or one of another type, nothing happens.
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        run(line);
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        run(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        run(plain);
    }
}

void MainWindow::DeleteSelectedRow() {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (!active) return;
    // Only screens that implement DeletesSelectedRow act; any other front window is left alone.
    if (auto* screen = dynamic_cast<DeletesSelectedRow*>(active->widget())) {
        screen->DeleteSelectedRow();
    }
}

void MainWindow::PoolInformation() {
    const PoolInformationAction action = PoolInformationActionFor(context_.file.State());
    // A message from the pool check takes the place of opening a window.
    if (!action.message.empty()) {
        context_.prompter.Inform(action.message);
        return;
    }
    DisplayForm(ToQt(action.window));
}

void MainWindow::ShowHelp(int screen_number) {
    // The file's presence is checked first, so a missing guide gets its own message, different
    // from having no browser.
    if (!QFileInfo::exists(UserGuidePath())) {
        context_.prompter.Inform("The user guide cannot be found. It should be at " +
                                 ToStd(UserGuidePath()));
        return;
    }
    if (!QDesktopServices::openUrl(UserGuideUrl(screen_number))) {
        context_.prompter.Inform(
            "The user guide cannot be shown: no program is set up to show web pages.\n"
            "The guide is at " +
            ToStd(UserGuidePath()));
    }
}

bool MainWindow::SaveScreenshot(const QString& path) {
    // Renders the window to a picture and returns false if the PNG cannot be written.
    return grab().save(path, "PNG");
}

// ---------------------------------------------------------------- geometry

void MainWindow::RestoreWindowGeometry() {
    const std::string& saved = context_.settings.Settings().window_geometry;
    // Saved geometry is stored as base64; if it is empty or cannot be restored, the window falls
    // back to its initial size.
    if (!saved.empty() &&
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(saved)))) {
        return;
    }
    QSize size = MainWindow::kInitialSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The size is capped at 95% of the screen's free area; for example, a free area of
        // 1280x720 caps it at 1216x684, and the window is centred on that area.
        size = size.boundedTo(available.size() * 0.95);
        move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    resize(size);
}

void MainWindow::SaveWindowSettings() {
    // Geometry is stored as base64 text, and a failed save is reported rather than left silent.
    context_.settings.Settings().window_geometry = saveGeometry().toBase64().toStdString();
    const std::string error = context_.settings.Save();
    if (!error.empty()) {
        context_.prompter.Inform("The settings could not be saved: " + error);
    }
}

}  // namespace quillfen::app
