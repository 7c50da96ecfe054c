/*
 * Emits Closed with the window's id only when the close was accepted.
 */
#include "app/child_window.h"

#include <QCloseEvent>

namespace quillfen::app {

void ChildWindow::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) emit Closed(id_);
}

}  // namespace quillfen::app
