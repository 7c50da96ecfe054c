/*
 * Shows one posted transaction read-only. The constructor derives a TransactionSummaryLayout from
 * the summary and the file's facts, then builds the header and only the panels that layout asks
 * for. Every value label is stored in fields_ under its panel prefix plus caption, which is how
 * FieldText finds it. The journal buttons call OpenJournals, which checks the type's refusal
 * before opening a TransactionJournalsWindow above this dialog.
 */
#include "app/transactions/transaction_summary_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

#include "app/ledger/transaction_journals_window.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/screen_support.h"
#include "common/display_format.h"

namespace quillfen::app {
namespace {

// The form is returned through form and belongs to the box, which the caller adds to its own
// layout.
QGroupBox* Panel(const QString& title, QFormLayout** form) {
    auto* box = new QGroupBox(title);
    *form = new QFormLayout(box);
    (*form)->setLabelAlignment(Qt::AlignLeft);
    return box;
}

}  // namespace

TransactionSummaryDialog::TransactionSummaryDialog(ScreenContext& context,
                                                   const TransactionSummary& summary,
                                                   QWidget* parent)
    : QDialog(parent),
      context_(context),
      summary_(summary),
      layout_(LayoutTransactionSummary(summary, SummaryFileFactsOf(context.file))) {
    setWindowTitle(ToQt(kCaption));
    // Deleted on close; a list window holding this dialog clears its pointer on the destroyed
    // signal.
    setAttribute(Qt::WA_DeleteOnClose);
    const TransactionSummary& s = summary_;
    const TransactionSummaryLayout& l = layout_;
    auto* layout = new QVBoxLayout(this);

    auto* header = new QFormLayout;
    AddField(header, {}, tr("Asset ID:"), ToQt(s.ID));
    AddField(header, {}, tr("Name:"), ToQt(s.GetText("Asset_Description")));
    AddField(header, {}, tr("Acquisition Date:"),
             ToQt(FormatDisplayDate(s.GetDate("Asset_Date_Acquired"))));
    AddField(header, {}, tr("Purchase Price:"), MoneyText(s.GetMoney("Asset_Cost"), context_.settings));
    AddField(header, {}, tr("Date:"), ToQt(FormatDisplayDate(s.GetDate("Transaction_Date"))));
    AddField(header, {}, tr("Transaction Type:"), ToQt(s.TransactionType));
    AddField(header, {}, tr("Note:"), ToQt(s.Note));
    // The header already shows the asset's Purchase Price, so a layout amount with that caption,
    // or with no caption, is not repeated.
    if (!l.amount_caption.empty() && l.amount_caption != "Purchase Price:") {
        AddField(header, {}, ToQt(l.amount_caption), MoneyText(l.amount, context_.settings));
    }
    if (!l.group_name.empty()) AddField(header, {}, tr("Move to Asset Group:"), ToQt(l.group_name));
    layout->addLayout(header);

    if (l.tax_panel) {
        QFormLayout* form = nullptr;
        layout->addWidget(Panel(QString(), &form));
        AddField(form, {}, tr("Tax Code:"), ToQt(s.GetText("Transaction_Tax_Code")));
        AddField(form, {}, tr("Tax Amount:"),
                 MoneyText(s.GetMoney("Transaction_Tax_Amount"), context_.settings));
        // The inclusive text is a caption-less row outside fields_, so FieldText cannot return it.
        form->addRow(new QLabel(ToQt(s.TaxInclusive)));
        AddField(form, {}, tr("Total Inclusive:"), MoneyText(s.TotalInclusive, context_.settings));
    }
    if (!l.private_use.empty()) {
        QFormLayout* form = nullptr;
        layout->addWidget(Panel(tr("Private Use"), &form));
        AddFigures(form, QStringLiteral("Private Use/"), l.private_use);
    }

    auto* sides = new QHBoxLayout;
    if (!l.book.empty()) {
        QFormLayout* form = nullptr;
        sides->addWidget(Panel(tr("Book"), &form));
        AddFigures(form, QStringLiteral("Book/"), l.book);
    }
    // The Tax panel shows for figures, a note, or both; the note label is kept in tax_note_ for
    // TaxNote.
    if (!l.tax.empty() || !l.tax_note.empty()) {
        QFormLayout* form = nullptr;
        sides->addWidget(Panel(tr("Tax"), &form));
        AddFigures(form, QStringLiteral("Tax/"), l.tax);
        if (!l.tax_note.empty()) {
            tax_note_ = new QLabel(ToQt(l.tax_note));
            tax_note_->setWordWrap(true);
            form->addRow(tax_note_);
        }
    }
    layout->addLayout(sides);
    if (l.balancing_panel) {
        QFormLayout* form = nullptr;
        layout->addWidget(Panel(tr("Balancing Offset"), &form));
        AddFigures(form, QStringLiteral("Balancing/"), l.balancing);
    }
    if (!l.retain.empty()) layout->addWidget(new QLabel(ToQt(l.retain)));
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    book_journal_ = AddButton(buttons, tr("&Book Jnl"), "book_journal");
    tax_journal_ = AddButton(buttons, tr("&Tax Jnl"), "tax_journal");
    QPushButton* close = AddButton(buttons, tr("Cl&ose"), "close");
    QPushButton* help = AddButton(buttons, tr("&Help"), "help");
    layout->addLayout(buttons);
    // Only Tax Jnl depends on the layout; Book Jnl is always shown, and OpenJournals may still
    // refuse either side.
    tax_journal_->setVisible(l.tax_journal_button);
    close->setDefault(true);

    connect(book_journal_, &QPushButton::clicked, this, [this] { OpenJournals(0); });
    connect(tax_journal_, &QPushButton::clicked, this, [this] { OpenJournals(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { context_.main.ShowHelp(kHelpScreen); });
}

void TransactionSummaryDialog::AddField(QFormLayout* form, const QString& key,
                                        const QString& caption, const QString& text) {
    auto* value = new QLabel(text);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
    fields_[key + caption] = value;
}

void TransactionSummaryDialog::AddFigures(QFormLayout* form, const QString& panel,
                                          const std::vector<SummaryFigure>& figures) {
    for (const SummaryFigure& f : figures) {
        AddField(form, panel, ToQt(f.caption), FigureText(f.value));
        // The label just added is fetched back by the same key so it can be aligned.
        QLabel* value = fields_[panel + ToQt(f.caption)];
        // Money and number figures align right; dates and text keep the form's alignment.
        if (std::holds_alternative<Money>(f.value) || std::holds_alternative<double>(f.value)) {
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

// Formats by the value's alternative: money with the program settings, doubles with two decimals
// (0.5 shows as 0.50), dates in display form, and text as is. Any other alternative shows empty.
QString TransactionSummaryDialog::FigureText(const sql::Value& value) const {
    if (const auto* m = std::get_if<Money>(&value)) return MoneyText(*m, context_.settings);
    if (const auto* d = std::get_if<double>(&value)) return ToQt(FormatNumber(*d, "0.00;-0.00"));
    if (const auto* date = std::get_if<Date>(&value)) return ToQt(FormatDisplayDate(*date));
    if (const auto* text = std::get_if<std::string>(&value)) return ToQt(*text);
    return {};
}

std::optional<QString> TransactionSummaryDialog::FieldText(const QString& caption) const {
    const auto it = fields_.find(caption);
    // Captions the dialog never added give nullopt rather than empty text.
    if (it == fields_.end()) return std::nullopt;
    return it->second->text();
}

QString TransactionSummaryDialog::TaxNote() const {
    return tax_note_ ? tax_note_->text() : QString();
}

void TransactionSummaryDialog::OpenJournals(int side) {
    // Side 0 is the book side and 1 the tax side, each with its own refusal check.
    const std::string refusal =
        side == 0 ? BookJournalRefusal(summary_.type) : TaxJournalRefusal(summary_.type);
    if (!refusal.empty()) {
        context_.file.prompter().Inform(refusal);
        return;
    }
    // Over this modal window, so the journals open as a window of their own above it.
    auto* journals = new TransactionJournalsWindow(context_, this);
    // Each click opens a new window; journals_ follows the latest and, being a QPointer, becomes
    // null once that window is deleted on close.
    journals->setWindowFlags(Qt::Dialog);
    journals->setWindowModality(Qt::WindowModal);
    journals->setAttribute(Qt::WA_DeleteOnClose);
    journals->Show(summary_.transaction_seq, side);
    // The size is taken from the hint after Show has filled the window.
    journals->resize(journals->sizeHint());
    journals->show();
    journals_ = journals;
}

void TransactionSummaryDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        context_.main.ShowHelp(kHelpScreen);
        return;
    }
    // F1 opens this dialog's help; every other key goes to QDialog, which still handles Escape.
    QDialog::keyPressEvent(event);
}

}  // namespace quillfen::app
