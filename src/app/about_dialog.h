#pragma once
// The about box: the program's version and build, and the maker's web site.

#include <QDialog>

namespace quillfen::app {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(const QString& web_address, QWidget* parent = nullptr);
};

}  // namespace quillfen::app
