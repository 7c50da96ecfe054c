/*
 * Draws the program's look in code. The banner widget paints a left-to-right gradient in the two
 * brand colours, then the program name and its lines of text. The icon is rendered as rounded
 * squares with a white letter at several pixel sizes. sizeHint and paintEvent use the same
 * spacing: 28 above the title, 6 after it and 22 below the last line, so the hint matches what is
 * painted.
 */
#include "app/brand.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillfen::app {
namespace {

// Returns a copy of base with its point size multiplied by factor and its weight set. For example,
// a 10pt font at 2.0 gives the 20pt bold title.
QFont Scaled(const QFont& base, double factor, bool bold) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace

BrandBanner::BrandBanner(const QStringList& lines, QWidget* parent)
    : QWidget(parent), lines_(lines) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BrandBanner::sizeHint() const {
    const QFontMetrics title(Scaled(font(), 2.0, true));
    const QFontMetrics line(font());
    // The width is fixed at 420. The height is the padding plus the title height plus one line
    // height per text line; a 40-pixel title and three 16-pixel lines give 28+40+6+48+22 = 144.
    return {420, 28 + title.height() + 6 + static_cast<int>(lines_.size()) * line.height() + 22};
}

void BrandBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, kBrandDark);
    gradient.setColorAt(1, kBrandLight);
    p.fillRect(rect(), gradient);

    const QFont title_font = Scaled(font(), 2.0, true);
    const QFontMetrics title(title_font);
    // y is a baseline, because text is drawn from its baseline, so the 28-pixel top margin is
    // followed by the title's ascent.
    int y = 28 + title.ascent();
    p.setPen(Qt::white);
    p.setFont(title_font);
    p.drawText(24, y, QStringLiteral("Quillfen Pro"));
    y += title.descent() + 6;
    p.setFont(font());
    p.setPen(QColor(225, 238, 241));
    const QFontMetrics line(font());
    // Each line moves y down by its ascent before drawing and by its descent after, so the lines
    // stack without overlapping.
    for (const QString& text : lines_) {
        y += line.ascent();
        p.drawText(24, y, text);
        y += line.descent();
    }
}

QIcon ProgramIcon() {
    QIcon icon;
    // A separate pixmap is drawn for each size so that the icon stays sharp at every size the
    // system asks for.
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-pixel inset keeps the antialiased edge inside the pixmap. The corner radius is
        // 18% of the size, for example about 5.8 pixels at 32.
        shape.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 0.18, size * 0.18);
        p.fillPath(shape, kBrandDark);
        QFont font;
        font.setBold(true);
        font.setPixelSize(static_cast<int>(size * 0.62));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Q"));
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace quillfen::app
