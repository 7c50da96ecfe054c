#pragma once
// The dialogs the shell asks its questions with: file dialogs, the welcome screen,
// the sample-company question and the new-file dialog. Tests replace them with
// scripted answers.

#include <QString>

#include <optional>

#include "common/prompter.h"
#include "data/file_dialogs.h"
#include "data/new_file_form.h"
#include "data/welcome_loop.h"

class QWidget;

namespace quillfen::app {

class MainWindow;

class ShellDialogs {
  public:
    virtual ~ShellDialogs() = default;

    // The chosen file; empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const FileDialogSetup& setup,
                                   const QString& folder);
    // Asks before replacing a file; empty when cancelled.
    virtual QString ChooseSaveFile(QWidget* parent, const FileDialogSetup& setup,
                                   const QString& proposed_path);
    // The welcome screen, until one of its buttons ends it.
    virtual WelcomeResult Welcome(MainWindow& window);
    // true for the small business entity; nothing when cancelled.
    virtual std::optional<bool> SampleCompanyKind(QWidget* parent);
    // The new company file's details as accepted; nothing when cancelled. Refusals are
    // told through `prompter`.
    virtual std::optional<NewFileForm> NewCompanyFile(QWidget* parent, const NewFileForm& initial,
                                                      Prompter& prompter);
    virtual void About(QWidget* parent, const QString& web_address);
    // The confirmation screen before a backup; true for "&Yes".
    virtual bool ConfirmBackup(QWidget* parent);
    // A save dialog that leaves a name already taken to the caller's own question; empty
    // when cancelled.
    virtual QString ChooseFileName(QWidget* parent, const FileDialogSetup& setup,
                                   const QString& proposed_path);
};

// "Name (p1 p2);;Name (p3)" for a Qt file dialog.
QString QtFilterText(const FileDialogSetup& setup);

}  // namespace quillfen::app
