#pragma once
// The modal "Copy Asset" window the asset screen's Copy opens under the "BULKCOPY"
// switch: how many copies, how their IDs, names and serial numbers are counted and,
// page by page, which of the asset's descriptive fields go with them. "&OK" makes the
// copies through the core's bulk copy; the asset screen's own record is not changed.

#include <QDialog>

#include <cstdint>
#include <map>
#include <vector>

#include "common/program_settings.h"
#include "model/assets/asset.h"
#include "model/assets/bulk_copy.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QSpinBox;

namespace quillfen::app {

class BulkCopyDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Copy Asset";

    // `source`: the saved asset shown on the asset screen.
    BulkCopyDialog(const TAsset& source, const ProgramSettings& settings, QWidget* parent = nullptr);

    BulkCopyChoices Choices() const;
    // The copies made by "&OK".
    const std::vector<int64_t>& Copies() const { return copies_; }

    QSpinBox* CopiesField() const { return copies_field_; }
    QComboBox* IdRuleBox() const { return id_rule_; }
    QComboBox* NameRuleBox() const { return name_rule_; }
    QComboBox* SerialRuleBox() const { return serial_rule_; }
    QCheckBox* Tick(CopiedField field) const { return ticks_.at(field); }

  public slots:
    void accept() override;

  private:
    QWidget* ProfilePage();
    QWidget* DetailsPage();
    QWidget* ServicePage();
    QWidget* InsurancePage();
    // A ticked field with its value, shown read-only, and an optional numbering list.
    void AddRow(QGridLayout* grid, CopiedField field, const QString& caption, const QString& value,
                QWidget* beside = nullptr);

    TAsset source_;
    const ProgramSettings& settings_;
    QSpinBox* copies_field_ = nullptr;
    QComboBox* id_rule_ = nullptr;
    QComboBox* name_rule_ = nullptr;
    QComboBox* serial_rule_ = nullptr;
    std::map<CopiedField, QCheckBox*> ticks_;
    std::vector<int64_t> copies_;
};

}  // namespace quillfen::app
