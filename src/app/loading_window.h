#pragma once
// The window shown while the program starts.

#include <QSplashScreen>

namespace quillfen::app {

class LoadingWindow : public QSplashScreen {
    Q_OBJECT
  public:
    LoadingWindow();
};

}  // namespace quillfen::app
