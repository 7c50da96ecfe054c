#pragma once
// The main window's workspace, where the screens open. While it is empty it shows
// which company file is open, faintly, so the window never looks blank.

#include <QMdiArea>

namespace quillfen::app {

class Workspace : public QMdiArea {
    Q_OBJECT
  public:
    explicit Workspace(QWidget* parent = nullptr);

    void SetCaption(const QString& title, const QString& subtitle);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool ShowsAWindow() const;

    QString title_;
    QString subtitle_;
};

}  // namespace quillfen::app
