/*
 * Builds a form from a SettingsWindowLayout, fills it from the company settings, and writes the
 * edited values back on OK. Editors are kept in editors_ in field order, so Fill and Collect pair
 * editors_[i] with layout_.fields[i]. Editors that have a column are also indexed by column name,
 * so a failed check can focus the right one. OK runs Collect, then Check, then Save only when
 * something changed; Cancel closes without writing.
 */
#include "app/settings/company_settings_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"

namespace quillfen::app {

CompanySettingsWindow::CompanySettingsWindow(ScreenContext& context, SettingsWindowLayout layout,
                                             QWidget* parent)
    : QWidget(parent),
      file_(context.file),
      prompter_(context.prompter),
      main_(context.main),
      layout_(std::move(layout)),
      settings_(CompanySettings::Load(context.file)) {
    auto* outer = new QVBoxLayout(this);
    auto* grid_holder = new QWidget;
    auto* grid = new QGridLayout(grid_holder);
    // Ceiling division spreads the fields over layout_.columns columns: 26 fields in 2 columns
    // give 13 rows, and 7 fields in 1 column give 7 rows.
    const int rows = static_cast<int>((layout_.fields.size() + layout_.columns - 1) / layout_.columns);
    int index = 0;
    for (const SettingsField& field : layout_.fields) {
        QWidget* editor = nullptr;
        switch (field.kind) {
            case SettingsField::Kind::Line: editor = new QLineEdit; break;
            case SettingsField::Kind::Lines: {
                auto* lines = new QPlainTextEdit;
                // Tab moves on to the next field instead of being typed into the text.
                lines->setTabChangesFocus(true);
                lines->setMaximumHeight(80);
                editor = lines;
                break;
            }
            case SettingsField::Kind::Year: {
                auto* year = new QSpinBox;
                year->setRange(0, 99);
                editor = year;
                break;
            }
            case SettingsField::Kind::Shown: {
                auto* shown = new QLineEdit;
                shown->setReadOnly(true);
                // Shown fields are read only and are skipped by Tab.
                shown->setFocusPolicy(Qt::NoFocus);
                editor = shown;
                break;
            }
        }
        // An editor is pushed for every field, including those without a column, so its index
        // stays aligned with layout_.fields.
        editors_.push_back(editor);
        if (!field.column.empty()) {
            editor->setObjectName(ToQt(field.column));
            fields_[field.column] = editor;
        }
        // The grid is filled column by column: with 13 rows, index 14 lands in row 1, with its
        // label in grid column 2 and its editor in grid column 3.
        const int row = index % rows;
        const int column = (index / rows) * 2;
        auto* label = new QLabel(field.label);
        label->setBuddy(editor);
        grid->addWidget(label, row, column);
        if (field.suffix.isEmpty()) {
            grid->addWidget(editor, row, column + 1);
        } else {
            // A suffix goes in a row widget after the editor, and the stretch takes up the
            // remaining width.
            auto* with_suffix = new QWidget;
            auto* line = new QHBoxLayout(with_suffix);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(editor);
            line->addWidget(new QLabel(field.suffix));
            line->addStretch();
            grid->addWidget(with_suffix, row, column + 1);
        }
        ++index;
    }
    if (layout_.heading.isEmpty()) {
        outer->addWidget(grid_holder);
    } else {
        auto* panel = new QGroupBox(layout_.heading);
        auto* inside = new QVBoxLayout(panel);
        inside->addWidget(grid_holder);
        outer->addWidget(panel);
    }

    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CompanySettingsWindow::Ok);
    connect(cancel_, &QPushButton::clicked, this, &CompanySettingsWindow::Cancel);
    connect(help, &QPushButton::clicked, this, [this] { main_.ShowHelp(layout_.help_screen); });
    outer->addStretch();
    outer->addWidget(buttons);
    // Fill runs last, once editors_ holds an editor for every field.
    Fill();
}

QWidget* CompanySettingsWindow::Field(const std::string& column) const {
    const auto it = fields_.find(column);
    // Returns nullptr for a column that no field on this screen uses.
    return it == fields_.end() ? nullptr : it->second;
}

void CompanySettingsWindow::Fill() {
    for (size_t i = 0; i < layout_.fields.size(); ++i) {
        const SettingsField& field = layout_.fields[i];
        QWidget* editor = editors_[i];
        // Shown fields are QLineEdits too, so they are filled here through their fixed text
        // accessor.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(ToQt(field.text(settings_.values)));
        } else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
            lines->setPlainText(ToQt(field.text(settings_.values)));
        } else if (auto* year = qobject_cast<QSpinBox*>(editor)) {
            year->setValue(field.number(settings_.values));
        }
    }
}

void CompanySettingsWindow::Collect() {
    for (size_t i = 0; i < layout_.fields.size(); ++i) {
        const SettingsField& field = layout_.fields[i];
        QWidget* editor = editors_[i];
        // Shown fields have no setter, so they are skipped before the QLineEdit branch below would
        // reach them.
        if (field.kind == SettingsField::Kind::Shown) continue;
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            field.set_text(settings_.values, ToStd(line->text()));
        } else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
            field.set_text(settings_.values, ToStd(lines->toPlainText()));
        } else if (auto* year = qobject_cast<QSpinBox*>(editor)) {
            field.set_number(settings_.values, year->value());
        }
    }
}

void CompanySettingsWindow::Ok() {
    Collect();
    // Check gives one problem with its message and column; the form stays open with that column's
    // editor focused.
    if (const auto problem = settings_.Check()) {
        prompter_.Inform(problem->message);
        if (QWidget* field = Field(problem->column)) field->setFocus();
        return;
    }
    // An unchanged form closes without writing; a failed save keeps it open with the edits in
    // place.
    if (settings_.Changed() && !settings_.Save(file_).ok) return;
    CloseWindow();
}

void CompanySettingsWindow::Cancel() { CloseWindow(); }

void CompanySettingsWindow::CloseWindow() {
    // When the form is hosted in an MDI subwindow, the subwindow is closed; otherwise the widget
    // itself is closed.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

}  // namespace quillfen::app
