#pragma once
// A window over part of the company's settings (CompanySettings): one field per
// setting, "&OK" saving through the core's checks (the refusal told and the focus
// put on its field), "&Cancel" leaving the file as it was. The company information,
// custom names and identifiers windows are each a list of fields for it.

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/screen_context.h"
#include "model/settings/company_settings.h"

class QPushButton;

namespace quillfen::app {

struct SettingsField {
    enum class Kind { Line, Lines, Year, Shown };
    Kind kind = Kind::Line;
    QString label;
    std::string column;  // names the field's widget; empty for a shown value
    // Text fields read and write the value through these; a year through the integer
    // pair; a shown value is only read.
    std::function<std::string(const CompanySettingsValues&)> text;
    std::function<void(CompanySettingsValues&, const std::string&)> set_text;
    std::function<int(const CompanySettingsValues&)> number;
    std::function<void(CompanySettingsValues&, int)> set_number;
    QString suffix;  // words after a year field
};

struct SettingsWindowLayout {
    QString heading;  // a panel title; empty for none
    std::vector<SettingsField> fields;
    int help_screen = 0;
    int columns = 1;  // fields side by side
};

class CompanySettingsWindow : public QWidget {
    Q_OBJECT
  public:
    CompanySettingsWindow(ScreenContext& context, SettingsWindowLayout layout,
                          QWidget* parent = nullptr);

    // The field of a system-record column; nullptr when the window has none.
    QWidget* Field(const std::string& column) const;
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  public slots:
    // Saves and closes, or tells the first problem and keeps the window open.
    void Ok();
    void Cancel();

  private:
    void Fill();
    void Collect();
    void CloseWindow();

    CompanyFile& file_;
    Prompter& prompter_;
    MainWindow& main_;
    SettingsWindowLayout layout_;
    CompanySettings settings_;
    std::vector<QWidget*> editors_;  // one per field, in the layout's order
    std::map<std::string, QWidget*> fields_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace quillfen::app
