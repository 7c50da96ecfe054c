#pragma once
// The desktop's side of the window table: the screen widget each caption creates.
// Every caption of the table has a place here; a caption whose screen is not built
// yet has no factory, and asking for it says so.

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "app/screen_context.h"

namespace quillfen::app {

using ScreenFactory = std::function<QWidget*(ScreenContext&)>;

class WindowRegistry {
  public:
    // The screens the program has.
    static WindowRegistry BuiltScreens();

    // nullptr for a caption without a screen.
    const ScreenFactory* Find(const std::string& caption) const;
    // Gives a caption of the window table its screen (tests give their own).
    void Register(const std::string& caption, ScreenFactory factory);

  private:
    std::map<std::string, ScreenFactory> factories_;
};

}  // namespace quillfen::app
