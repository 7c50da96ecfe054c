/*
 * Builds the file URL of the shipped user guide and points it at the page for a screen; a screen
 * that maps to page 23 gives …/docs/user-guide.html#page-23.
 */
#include "app/help.h"

#include <QFileInfo>

#include <filesystem>

#include "app/qt_text.h"
#include "common/help_pages.h"
#include "data/template_file.h"

namespace quillfen::app {

QString UserGuidePath() {
    // The guide ships beside the template company file.
    const std::filesystem::path share = std::filesystem::path(TemplatePath()).parent_path();
    return ToQt((share / "docs" / "user-guide.html").string());
}

QUrl UserGuideUrl(int screen_number) {
    // The path is made absolute so the link works whatever the current directory is.
    QUrl url = QUrl::fromLocalFile(QFileInfo(UserGuidePath()).absoluteFilePath());
    url.setFragment(QStringLiteral("page-%1").arg(HelpPageForScreen(screen_number)));
    return url;
}

}  // namespace quillfen::app
