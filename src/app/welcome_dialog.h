#pragma once
// The welcome screen: shown while no company file is open. Its three main buttons
// and Exit end it with a result; "What's New" and the commands under "More" run
// while it stays open.

#include <QDialog>

namespace quillfen::app {

enum class WelcomeCommand {
    WhatsNew,
    BackupAssetFile,
    OpenFromBackup,
    CompactAndRepair,
    CheckForUpdates,
};

class WelcomeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WelcomeDialog(QWidget* parent = nullptr);

  signals:
    void CommandChosen(WelcomeCommand command);

  protected:
    void reject() override;  // closing the screen leaves the program
};

}  // namespace quillfen::app
