/*
 * Gives every list window the same outer layout, the same button row and the keys F1, Escape and
 * Enter. A subclass fills Content(), adds its buttons through the Add methods, then calls
 * FinishFrame, which appends the row last so its buttons follow the content in the tab order.
 * Delete and the print buttons are enabled from the company file's user rights when they are made.
 * Help, printing and what Enter opens are callbacks the window sets: with no help callback Help
 * does nothing, with no print callback printing says it is not available yet, and with no open
 * callback Enter is passed on.
 */
#include "app/widgets/list_window_frame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "app/widgets/close_screen.h"
#include "app/widgets/look_for_edit.h"

namespace quillfen::app {
namespace {

// Never the default button: Enter belongs to the list.
QPushButton* FrameButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ListWindowFrame::ListWindowFrame(CompanyFile& file, int help_screen, QWidget* parent)
    : QWidget(parent), file_(file), help_screen_(help_screen) {
    layout_ = new QVBoxLayout(this);
    // The content is nested with stretch 1, so it takes all the height the button row leaves.
    content_ = new QVBoxLayout;
    layout_->addLayout(content_, 1);
    // The row joins the window in FinishFrame, so that its buttons come last in the tab
    // order.
    buttons_ = new QHBoxLayout;
    // The stretch comes first and Close and Help follow it; AddButton relies on these three being
    // the row's last items.
    buttons_->addStretch(1);
    close_ = FrameButton(tr("Cl&ose"), "close");
    help_ = FrameButton(tr("&Help"), "help");
    buttons_->addWidget(close_);
    buttons_->addWidget(help_);
    // CloseScreen closes the surrounding sub-window when the frame sits in one, so Close shuts the
    // whole window.
    connect(close_, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(help_, &QPushButton::clicked, this, &ListWindowFrame::ShowHelp);
}

void ListWindowFrame::SetShowHelp(std::function<void(int)> show_help) {
    show_help_ = std::move(show_help);
}

void ListWindowFrame::ShowHelp() {
    if (show_help_) show_help_(help_screen_);
}

// The label is the field's buddy, and SetList gives the field the list to pass its arrow keys to.
LookForEdit* ListWindowFrame::AddLookFor(QBoxLayout* row, QAbstractItemView* list) {
    auto* label = new QLabel(tr("Look for:"));
    auto* field = new LookForEdit;
    label->setBuddy(field);
    field->SetList(list);
    row->addWidget(label);
    row->addWidget(field, 1);
    return field;
}

QPushButton* ListWindowFrame::AddButton(const QString& text, const char* name) {
    QPushButton* button = FrameButton(text, name);
    // Before the stretch that keeps Close and Help at the right.
    buttons_->insertWidget(buttons_->count() - 3, button);
    return button;
}

QPushButton* ListWindowFrame::AddDeleteButton(const QString& text) {
    delete_ = AddButton(text, "delete");
    // Enabled from the rights as they stand when the button is made.
    delete_->setEnabled(file_.State().Rights.CanDelete);
    return delete_;
}

void ListWindowFrame::AddRecordButtons(bool prints) {
    new_ = AddButton(tr("&New"), "new");
    edit_ = AddButton(tr("&Edit"), "edit");
    AddDeleteButton();
    if (prints) AddPrintButtons();
}

void ListWindowFrame::AddPrintButtons() {
    print_ = AddButton(tr("&Print"), "print");
    preview_ = AddButton(tr("P&review"), "preview");
    for (QPushButton* button : {print_, preview_}) {
        // Both buttons share one handler and are told apart by the captured flag: Print passes
        // false, Preview true.
        button->setEnabled(file_.State().Rights.CanReport);
        const bool preview = button == preview_;
        connect(button, &QPushButton::clicked, this, [this, preview] {
            if (print_report_) {
                print_report_(preview);
            } else {
                // With no report set, the prompter tells the user that printing is not available
                // yet, rather than doing nothing.
                file_.prompter().Inform(ToStd(NotAvailableYetMessage(tr("Printing"))));
            }
        });
    }
}

void ListWindowFrame::FinishFrame() {
    layout_->addLayout(buttons_);
}

void ListWindowFrame::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            ShowHelp();
            return;
        case Qt::Key_Escape:
            CloseScreen(this);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a focused button clicks that button, so it keeps its usual meaning there;
            // anywhere else it opens the current row.
            if (!open_current_) break;
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
            } else {
                open_current_();
            }
            return;
        default:
            break;
    }
    // Keys not handled above go to QWidget's handler, which passes them on to the parent.
    QWidget::keyPressEvent(event);
}

}  // namespace quillfen::app
