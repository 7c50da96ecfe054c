/*
 * Builds the start-up dialog: a banner, three choices and a row of buttons. Each choice and Exit
 * closes the dialog through done() with a WelcomeResult, which is what exec() returns. "What's
 * New" and the "More" menu entries do not close it. Instead they emit CommandChosen with a
 * WelcomeCommand, so the caller acts on them while the dialog stays open.
 */
#include "app/welcome_dialog.h"

#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/brand.h"
#include "app/qt_text.h"
#include "data/welcome_loop.h"

namespace quillfen::app {

WelcomeDialog::WelcomeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(kWelcomeTitle));
    // Removes the "?" button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* banner = new BrandBanner(
        {tr("Fixed-asset register with book and tax depreciation"),
         ToQt(WelcomeVersionText()) + QStringLiteral("    ") + ToQt(WelcomeBuildText())},
        this);

    // Captures the result by value so each button carries its own code, which done() hands to
    // exec() as an int.
    auto add_choice = [this](const QString& text, const QString& description,
                             WelcomeResult result) {
        auto* button = new QCommandLinkButton(text, description, this);
        connect(button, &QPushButton::clicked, this,
                [this, result] { done(static_cast<int>(result)); });
        return button;
    };
    QCommandLinkButton* open =
        add_choice(tr("Open a company file"), tr("Work on a company file you already have."),
                   WelcomeResult::Open);
    QCommandLinkButton* sample = add_choice(
        tr("Explore the sample company"),
        tr("Try the program on the register of a small business, with assets already entered."),
        WelcomeResult::SampleCompany);
    QCommandLinkButton* create =
        add_choice(tr("Create a new company file"),
                   tr("Start the register of a business: its name, financial year and tax status."),
                   WelcomeResult::Create);

    auto* choices = new QVBoxLayout;
    choices->setContentsMargins(18, 14, 18, 6);
    choices->setSpacing(4);
    choices->addWidget(open);
    choices->addWidget(sample);
    choices->addWidget(create);

    // Emits the command and leaves the dialog open, unlike the choices above.
    auto* whats_new = new QPushButton(tr("What's New"), this);
    connect(whats_new, &QPushButton::clicked, this,
            [this] { emit CommandChosen(WelcomeCommand::WhatsNew); });

    auto* more = new QPushButton(tr("More"), this);
    // Parenting the menu to the button ties their lifetimes together; setMenu turns "More" into a
    // drop-down.
    auto* menu = new QMenu(more);
    auto add_command = [this, menu](const QString& caption, WelcomeCommand command) {
        menu->addAction(caption, this, [this, command] { emit CommandChosen(command); });
    };
    add_command(QStringLiteral("&Backup Asset File"), WelcomeCommand::BackupAssetFile);
    add_command(QStringLiteral("&Open from Backup"), WelcomeCommand::OpenFromBackup);
    add_command(QStringLiteral("&Compact and Repair"), WelcomeCommand::CompactAndRepair);
    menu->addSeparator();
    add_command(QStringLiteral("Check for program updates"), WelcomeCommand::CheckForUpdates);
    more->setMenu(menu);

    auto* exit = new QPushButton(tr("Exit"), this);
    // Keeps Exit from becoming the default button when it gets focus, so Enter does not close the
    // dialog through it.
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(WelcomeResult::Exit)); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(18, 6, 18, 16);
    buttons->setSpacing(8);
    buttons->addWidget(whats_new);
    buttons->addWidget(more);
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banner);
    layout->addLayout(choices);
    layout->addStretch();
    layout->addLayout(buttons);

    setMinimumWidth(520);
    // Focus starts on the first choice, so pressing Enter straight away opens a company file.
    open->setFocus();
}

// Escape and the window's close button end up here, giving the caller the same code as the Exit
// button rather than QDialog's Rejected.
void WelcomeDialog::reject() {
    done(static_cast<int>(WelcomeResult::Exit));
}

}  // namespace quillfen::app
