/*
 * Builds the modal question asked before a backup, with the warning and question texts taken from
 * the backup module's constants. Accept means back up and reject means skip the backup. The object
 * names on the labels and buttons let code find each control by name.
 */
#include "app/backup_confirm_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "data/backup_company_file.h"

namespace quillfen::app {

BackupConfirmDialog::BackupConfirmDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(kBackupConfirmTitle));
    // The title-bar "?" help button is turned off, because this dialog has no context help.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* warning = new QLabel(ToQt(kBackupConfirmText), this);
    warning->setObjectName(QStringLiteral("warning"));
    warning->setWordWrap(true);
    // The question's own line break sets it apart; a label shows "\r\n" as one blank line.
    QString question_text = ToQt(kBackupConfirmQuestion);
    question_text.remove(QLatin1Char('\r'));
    auto* question = new QLabel(question_text, this);
    question->setObjectName(QStringLiteral("question"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(QStringLiteral("&Yes"), QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(QStringLiteral("&No"), QDialogButtonBox::NoRole);
    yes->setObjectName(QStringLiteral("yes"));
    no->setObjectName(QStringLiteral("no"));
    // Yes is both the default button and the focused one, so pressing Enter right away chooses the
    // backup.
    yes->setDefault(true);
    yes->setFocus();
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->addWidget(warning);
    layout->addWidget(question);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The minimum width keeps the word-wrapped warning from folding into a tall, narrow column.
    setMinimumWidth(420);
}

}  // namespace quillfen::app
