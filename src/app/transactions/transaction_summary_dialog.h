#pragma once
// The read-only "Transaction Summary": one posted transaction with its asset and the
// figures of its type. "Book Jnl" and "Tax Jnl" open its journals on that side.

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/ledger/transaction_journals_window.h"
#include "app/screen_context.h"
#include "transactions/transaction_summary.h"
#include "transactions/transaction_summary_layout.h"

class QFormLayout;
class QLabel;
class QPushButton;

namespace quillfen::app {

class TransactionSummaryDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Transaction Summary";
    static constexpr int kHelpScreen = 1025;

    TransactionSummaryDialog(ScreenContext& context, const TransactionSummary& summary,
                             QWidget* parent = nullptr);

    const TransactionSummary& Summary() const { return summary_; }
    const TransactionSummaryLayout& Layout() const { return layout_; }
    QPushButton* BookJournalButton() const { return book_journal_; }
    QPushButton* TaxJournalButton() const { return tax_journal_; }
    // The journals a button opened last, while they are open.
    TransactionJournalsWindow* Journals() const { return journals_; }
    // The text shown beside a caption, the caption prefixed with its panel ("Book/",
    // "Tax/", "Private Use/", "Balancing/"; nothing for the header); nullopt when the
    // window does not show it.
    std::optional<QString> FieldText(const QString& caption) const;
    // The tax side's note, empty when figures are shown instead.
    QString TaxNote() const;

    void OpenJournals(int side);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AddField(QFormLayout* form, const QString& key, const QString& caption, const QString& text);
    void AddFigures(QFormLayout* form, const QString& panel, const std::vector<SummaryFigure>& figures);
    QString FigureText(const sql::Value& value) const;

    ScreenContext context_;
    TransactionSummary summary_;
    TransactionSummaryLayout layout_;
    QPushButton* book_journal_ = nullptr;
    QPushButton* tax_journal_ = nullptr;
    QPointer<TransactionJournalsWindow> journals_;
    std::map<QString, QLabel*> fields_;
    QLabel* tax_note_ = nullptr;
};

}  // namespace quillfen::app
