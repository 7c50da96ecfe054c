#pragma once
// Closes a screen: its child window when it sits in one, else the widget itself.

#include <QMdiSubWindow>
#include <QWidget>

namespace quillfen::app {

inline void CloseScreen(QWidget* screen) {
    if (auto* child = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        child->close();
    } else {
        screen->close();
    }
}

}  // namespace quillfen::app
