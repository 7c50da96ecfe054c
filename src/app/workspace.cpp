/*
 * An MDI area that paints the company caption centred on its background while no child window is
 * showing: a large bold title and a smaller subtitle in translucent white. SetCaption stores the
 * text and schedules a repaint. Window activation also repaints, so the caption appears and
 * disappears as windows open, close or are minimised.
 */
#include "app/workspace.h"

#include <QMdiSubWindow>
#include <QPainter>

#include "app/brand.h"

namespace quillfen::app {

Workspace::Workspace(QWidget* parent) : QMdiArea(parent) {
    setBackground(QColor(0x5d, 0x6d, 0x75));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The caption shows only while no window is open: repaint as windows come and go.
    connect(this, &QMdiArea::subWindowActivated, viewport(), [this] { viewport()->update(); });
}

bool Workspace::ShowsAWindow() const {
    for (const QMdiSubWindow* window : subWindowList()) {
        // Hidden and minimised windows leave the caption area uncovered, so only a visible window
        // that is not minimised counts.
        if (window->isVisible() && !window->isMinimized()) return true;
    }
    return false;
}

void Workspace::SetCaption(const QString& title, const QString& subtitle) {
    title_ = title;
    subtitle_ = subtitle;
    viewport()->update();
}

void Workspace::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    // Beside an open window the caption would be cut off and read as stray text.
    if (title_.isEmpty() || ShowsAWindow()) return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont title_font = font();
    title_font.setPointSizeF(font().pointSizeF() * 2.4);
    title_font.setBold(true);
    QFont subtitle_font = font();
    subtitle_font.setPointSizeF(font().pointSizeF() * 1.3);
    const QFontMetrics title_metrics(title_font);
    const QFontMetrics subtitle_metrics(subtitle_font);
    const QRect area = viewport()->rect();
    // The block is the title height, an 8-pixel gap and the subtitle height, centred vertically;
    // e.g. heights 40 and 20 give 68, and a viewport centred at y 300 puts the title's top at 266.
    const int height = title_metrics.height() + 8 + subtitle_metrics.height();
    const int top = area.center().y() - height / 2;

    p.setPen(QColor(255, 255, 255, 120));
    p.setFont(title_font);
    p.drawText(QRect(area.left(), top, area.width(), title_metrics.height()), Qt::AlignCenter,
               title_metrics.elidedText(title_, Qt::ElideRight, area.width() - 40));
    p.setPen(QColor(255, 255, 255, 95));
    p.setFont(subtitle_font);
    p.drawText(QRect(area.left(), top + title_metrics.height() + 8, area.width(),
                     subtitle_metrics.height()),
               Qt::AlignCenter, subtitle_);
}

}  // namespace quillfen::app
