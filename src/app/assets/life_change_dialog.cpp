/*
 * Shows a LifeChangeEditor as a form and a read-only grid of life changes, and hands each button
 * to the editor. The editor holds all state; the dialog reads its texts and rows and never keeps a
 * copy of them. Each action first parses the typed years into the editor through TakeNewLife, then
 * calls the editor, then redraws through ShowList. Only the OK action can close the dialog as
 * accepted, and it does so only when the editor reports Closed.
 */
#include "app/assets/life_change_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/qt_text.h"

namespace quillfen::app {

LifeChangeDialog::LifeChangeDialog(LifeChangeEditor& editor, QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setWindowTitle(ToQt(LifeChangeEditor::Caption()));
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    current_ = new QLabel(ToQt(editor_.CurrentLifeText()));
    // The field starts with the editor's own text, and TakeNewLife puts that text back whenever a
    // typed value fails to parse.
    new_life_ = new QLineEdit(ToQt(editor_.NewLifeText()));
    new_life_->setAlignment(Qt::AlignRight);
    effective_ = new QLabel(ToQt(editor_.Effective().ToDisplay()));
    auto* to_label = new QLabel(tr("Years &to:"));
    // The buddy makes the "&to" mnemonic (Alt+T) move the focus into the new-life field.
    to_label->setBuddy(new_life_);
    fields->addWidget(new QLabel(tr("Change Effective Life From:")), 0, 0);
    fields->addWidget(current_, 0, 1);
    fields->addWidget(to_label, 0, 2);
    fields->addWidget(new_life_, 0, 3);
    fields->addWidget(new QLabel(tr("Years, Effective:")), 0, 4);
    fields->addWidget(effective_, 0, 5);
    layout->addLayout(fields);

    grid_ = new QTableWidget(0, 3);
    grid_->setHorizontalHeaderLabels({tr("Effective Life"), tr("Life Applied Date"), tr("End of Life")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    // The grid only displays the editor's rows and never takes focus, so typing and Enter stay
    // with the field and the default OK button.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    add_update_ = new QPushButton(tr("Add / Update"));
    ok_ = new QPushButton(tr("&OK"));
    delete_ = new QPushButton(tr("&Delete"));
    close_ = new QPushButton(tr("Cl&ose"));
    help_button_ = new QPushButton(tr("&Help"));
    ok_->setDefault(true);
    for (QPushButton* b : {add_update_, ok_, delete_, close_, help_button_}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(add_update_, &QPushButton::clicked, this, &LifeChangeDialog::AddUpdateClicked);
    connect(ok_, &QPushButton::clicked, this, &LifeChangeDialog::OkClicked);
    connect(delete_, &QPushButton::clicked, this, &LifeChangeDialog::DeleteClicked);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_button_, &QPushButton::clicked, this, &LifeChangeDialog::Help);
    // The grid is drawn from the editor before the first show, so a list the editor already holds
    // appears at once.
    ShowList();
    resize(560, 300);
}

bool LifeChangeDialog::TakeNewLife() {
    bool ok = false;
    const double years = new_life_->text().trimmed().toDouble(&ok);
    if (!ok) {
        new_life_->setText(ToQt(editor_.NewLifeText()));
        new_life_->setFocus();
        new_life_->selectAll();
        return false;
    }
    // The years reach the editor before AddUpdate or Ok runs, because both act on the editor's
    // stored new life.
    editor_.SetNewLife(years);
    return true;
}

void LifeChangeDialog::ShowList() {
    const std::vector<LifeGridRow> rows = editor_.Grid();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        auto* life = new QTableWidgetItem(ToQt(rows[i].life));
        life->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(i, 0, life);
        grid_->setItem(i, 1, new QTableWidgetItem(ToQt(rows[i].applied)));
        grid_->setItem(i, 2, new QTableWidgetItem(ToQt(rows[i].end_of_life)));
    }
    // The selection follows the row the editor reports, not the row the user last clicked, so it
    // stays right after an add, an update or a delete.
    grid_->selectRow(editor_.SelectedRow());
    // The current-life label is read again because an add or update may change the editor's
    // current life.
    current_->setText(ToQt(editor_.CurrentLifeText()));
}

void LifeChangeDialog::AddUpdateClicked() {
    if (!TakeNewLife()) return;
    editor_.AddUpdate();
    ShowList();
}

void LifeChangeDialog::OkClicked() {
    if (!TakeNewLife()) return;
    switch (editor_.Ok()) {
        case LifeChangeEditor::OkResult::Closed:
            accept();
            return;
        case LifeChangeEditor::OkResult::Updated:
            ShowList();
            return;
        case LifeChangeEditor::OkResult::Refused:
            // The focus change is queued with a zero delay so it runs after the click's own event
            // handling, and the field ends up focused with its text selected for retyping.
            QTimer::singleShot(0, new_life_, [this] {
                new_life_->setFocus();
                new_life_->selectAll();
            });
            return;
    }
}

void LifeChangeDialog::DeleteClicked() {
    // The grid is redrawn only when the editor reports that a row was removed.
    if (editor_.Delete()) ShowList();
}

void LifeChangeDialog::Help() {
    if (help_) help_();
}

void LifeChangeDialog::keyPressEvent(QKeyEvent* event) {
    // F1 is caught before QDialog sees it and opens the same help as the Help button; every other
    // key keeps QDialog's handling, such as Escape to reject.
    if (event->key() == Qt::Key_F1) {
        Help();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quillfen::app
