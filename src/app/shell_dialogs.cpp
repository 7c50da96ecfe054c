/*
 * Shows each of the shell's modal questions and turns its outcome into a plain value: a path, an
 * optional choice or a flag. Every dialog is built on the stack, run with exec() and read after it
 * returns, so nothing it creates outlives the call. The two save-file dialogs are set up the same
 * way except that ChooseFileName turns off Qt's own question before overwriting an existing file.
 */
#include "app/shell_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/about_dialog.h"
#include "app/backup_confirm_dialog.h"
#include "app/main_window.h"
#include "app/new_file_dialog.h"
#include "app/qt_text.h"
#include "app/welcome_dialog.h"

namespace quillfen::app {

// Joins one label per filter with the ";;" separator that Qt file dialogs split on; a setup with
// no filters gives an empty string.
QString QtFilterText(const FileDialogSetup& setup) {
    QStringList filters;
    for (const FileFilter& filter : setup.filters) filters << ToQt(FilterLabel(filter));
    return filters.join(QStringLiteral(";;"));
}

QString ShellDialogs::ChooseOpenFile(QWidget* parent, const FileDialogSetup& setup,
                                     const QString& folder) {
    return QFileDialog::getOpenFileName(parent, ToQt(setup.title), folder, QtFilterText(setup));
}

QString ShellDialogs::ChooseSaveFile(QWidget* parent, const FileDialogSetup& setup,
                                     const QString& proposed_path) {
    // Qt's overwrite question stays on here. The default suffix is added when the typed name has
    // none, e.g. "accounts" with a default suffix of "dat" comes back as "accounts.dat";
    // selectFile pre-fills the proposed name.
    QFileDialog dialog(parent, ToQt(setup.title), proposed_path, QtFilterText(setup));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQt(setup.default_suffix));
    dialog.selectFile(proposed_path);
    // A rejected dialog and an empty selection both give an empty string, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

WelcomeResult ShellDialogs::Welcome(MainWindow& window) {
    WelcomeDialog dialog(&window);
    // Qt drops the connection when the stack dialog is destroyed on return, so the lambda's
    // reference to it never outlives it; each command is run while the welcome screen is still
    // showing.
    QObject::connect(
        &dialog, &WelcomeDialog::CommandChosen, &window,
        [&window, &dialog](WelcomeCommand command) { window.RunWelcomeCommand(command, dialog); });
    // The dialog's exec() code is taken directly as the WelcomeResult, so the codes the dialog
    // ends with must match that enum's values.
    return static_cast<WelcomeResult>(dialog.exec());
}

std::optional<bool> ShellDialogs::SampleCompanyKind(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillfen Pro"), ToQt(kSampleQuestion),
                    QMessageBox::NoButton, parent);
    QPushButton* sbe = box.addButton(ToQt(kSampleSbeChoice), QMessageBox::AcceptRole);
    QPushButton* non_sbe = box.addButton(ToQt(kSampleNonSbeChoice), QMessageBox::AcceptRole);
    // With a Cancel button, QMessageBox maps Escape and the close box to it, so clickedButton() is
    // then neither choice and the result is empty.
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(sbe);
    box.exec();
    if (box.clickedButton() == sbe) return true;
    if (box.clickedButton() == non_sbe) return false;
    return std::nullopt;
}

std::optional<NewFileForm> ShellDialogs::NewCompanyFile(QWidget* parent, const NewFileForm& initial,
                                                        Prompter& prompter) {
    NewFileDialog dialog(initial, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Form();
}

void ShellDialogs::About(QWidget* parent, const QString& web_address) {
    AboutDialog dialog(web_address, parent);
    dialog.exec();
}

bool ShellDialogs::ConfirmBackup(QWidget* parent) {
    BackupConfirmDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

QString ShellDialogs::ChooseFileName(QWidget* parent, const FileDialogSetup& setup,
                                     const QString& proposed_path) {
    QFileDialog dialog(parent, ToQt(setup.title), proposed_path, QtFilterText(setup));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No overwrite question: a name already taken comes back unquestioned, for the caller to deal
    // with.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(ToQt(setup.default_suffix));
    dialog.selectFile(proposed_path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace quillfen::app
