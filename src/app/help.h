#pragma once
// Help by screen number: the user guide (HTML, shipped in the program's data folder)
// opened at the page for the screen, in the person's web browser.

#include <QString>
#include <QUrl>

namespace quillfen::app {

// docs/user-guide.html in the program's data folder.
QString UserGuidePath();
// The guide at the page for a screen number ("#page-23").
QUrl UserGuideUrl(int screen_number);

}  // namespace quillfen::app
