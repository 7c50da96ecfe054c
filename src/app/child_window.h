#pragma once
// A child window of the main window: one screen of the window table, known to the
// main window by the id the window table gave it.

#include <QMdiSubWindow>

namespace quillfen::app {

class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
  public:
    ChildWindow(int id, QWidget* parent = nullptr) : QMdiSubWindow(parent), id_(id) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    int Id() const { return id_; }

  signals:
    // The window agreed to close (its screen did not refuse).
    void Closed(int id);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    int id_;
};

// A screen whose selected row the Edit menu's delete entry deletes.
class DeletesSelectedRow {
  public:
    virtual ~DeletesSelectedRow() = default;
    virtual void DeleteSelectedRow() = 0;
};

}  // namespace quillfen::app
