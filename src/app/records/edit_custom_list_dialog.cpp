/*
 * Edits the text of one custom list entry held in entry_. ShowEntry loads the entry, or starts a
 * blank one, and marks it unchanged. Save copies the text into entry_ and hands it to
 * SaveCustomListEntry, emitting Saved with the stored key when that succeeds. OK saves and then
 * accepts. New saves a changed text after asking, then starts a blank entry of the same list.
 * changed_ is set only by typing, so loading an entry never counts as an edit.
 */
#include "app/records/edit_custom_list_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "model/records/custom_list_refusals.h"

namespace quillfen::app {

EditCustomListDialog::EditCustomListDialog(CompanyFile& file, QWidget* parent)
    : QDialog(parent), file_(file) {
    setWindowTitle(kCaption);
    heading_ = new QLabel(this);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    text_ = new QLineEdit(this);
    // 50 characters at most, and the field is made wide enough for 50 average-width characters.
    text_->setMaxLength(50);
    text_->setMinimumWidth(text_->fontMetrics().averageCharWidth() * 50);
    heading_->setBuddy(text_);

    ok_ = new QPushButton(tr("&OK"), this);
    new_ = new QPushButton(tr("&New"), this);
    cancel_ = new QPushButton(tr("&Cancel"), this);
    help_ = new QPushButton(tr("&Help"), this);
    ok_->setDefault(true);
    for (QPushButton* button : {new_, cancel_, help_}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {ok_, new_, cancel_, help_}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(text_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // textEdited fires only on typing, not on setText, so ShowEntry's setText leaves changed_
    // false.
    connect(text_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(ok_, &QPushButton::clicked, this, &EditCustomListDialog::Ok);
    connect(new_, &QPushButton::clicked, this, &EditCustomListDialog::NewEntry);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (show_help_) show_help_(kHelpScreen);
    });
}

void EditCustomListDialog::ShowEntry(int64_t entry_seq, int list_number, const QString& list_name) {
    entry_.Clear();
    // A key whose load fails gives the same blank entry as a key of 0.
    if (entry_seq > 0 && !entry_.LoadFromFile(file_, entry_seq)) entry_.Clear();
    // Set after loading, so the entry always belongs to the list being shown, whatever number was
    // stored with it.
    entry_.fCustomList_Number = list_number;
    heading_->setText(list_name);
    text_->setText(ToQt(entry_.fCustomList_Description));
    changed_ = false;
    text_->setFocus();
}

bool EditCustomListDialog::Save() {
    entry_.fCustomList_Description = ToStd(text_->text());
    const RecordResult saved = SaveCustomListEntry(file_, entry_);
    if (saved.ok) {
        changed_ = false;
        emit Saved(saved.seq);
        return true;
    }
    // An entry already in the list closes the window without saving; anything else
    // (a blank text) keeps it open on the text.
    if (saved.message == kEntryAlreadyInList) {
        reject();
    } else {
        text_->setFocus();
    }
    return false;
}

void EditCustomListDialog::Ok() {
    if (Save()) accept();
}

void EditCustomListDialog::NewEntry() {
    // Nothing is asked when the text is empty or untouched. A declined prompt keeps the current
    // entry, and a refused save stops here too, because Save may already have closed the window.
    if (!text_->text().isEmpty() && changed_) {
        if (!file_.prompter().Confirm("Save this record?")) {
            text_->setFocus();
            return;
        }
        if (!Save()) return;
    }
    // The blank entry keeps the current list number and reuses the heading text as the list name.
    ShowEntry(0, entry_.fCustomList_Number, heading_->text());
}

void EditCustomListDialog::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed here and never reaches QDialog.
    if (event->key() == Qt::Key_F1) {
        if (show_help_) show_help_(kHelpScreen);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quillfen::app
