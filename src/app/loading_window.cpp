/*
 * Builds the splash screen from a picture of a brand banner, rendered off-screen at a width of 420
 * pixels.
 */
#include "app/loading_window.h"

#include <QApplication>
#include <QPainter>

#include "app/brand.h"

namespace quillfen::app {
namespace {

QPixmap LoadingPixmap() {
    BrandBanner banner({QStringLiteral("Starting Quillfen Pro")});
    banner.resize(420, banner.sizeHint().height() + 24);
    return banner.grab();
}

}  // namespace

LoadingWindow::LoadingWindow() : QSplashScreen(LoadingPixmap()) {}

}  // namespace quillfen::app
