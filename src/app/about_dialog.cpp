/*
 * Builds the about box, with a brand banner carrying the version and build texts above a short
 * description, a link to the given web address and an OK button. The banner sits flush at the top,
 * and the rest is laid out in a padded column below it.
 */
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/brand.h"
#include "app/qt_text.h"
#include "data/welcome_loop.h"

namespace quillfen::app {

AboutDialog::AboutDialog(const QString& web_address, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Quillfen Pro"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* banner = new BrandBanner({ToQt(WelcomeVersionText()), ToQt(WelcomeBuildText())}, this);
    auto* text =
        new QLabel(tr("A fixed-asset register for small businesses and their accountants, with "
                      "Australian book and tax depreciation."),
                   this);
    text->setWordWrap(true);
    // The address is HTML-escaped for both the href and the shown text, because the label renders
    // rich text and a character such as "&" or "<" would otherwise be read as markup.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(web_address.toHtmlEscaped(), web_address.toHtmlEscaped()),
                            this);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Rich text with browser interaction and external links on lets a click open the address in
    // the system browser, so the dialog needs no link handler of its own.
    link->setOpenExternalLinks(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AboutDialog::accept);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 16);
    body->setSpacing(10);
    body->addWidget(text);
    body->addWidget(link);
    body->addStretch();
    body->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    // The outer layout has no margins so the banner spans the full width; all the padding sits on
    // the inner body layout.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(banner);
    layout->addLayout(body);
    setFixedWidth(460);
}

}  // namespace quillfen::app
