#pragma once
// The confirmation screen offered before a backup when a company file is closed:
// "&Yes" (the default) backs up, "&No" or Escape goes on without one.

#include <QDialog>

namespace quillfen::app {

class BackupConfirmDialog : public QDialog {
    Q_OBJECT
  public:
    explicit BackupConfirmDialog(QWidget* parent = nullptr);
};

}  // namespace quillfen::app
