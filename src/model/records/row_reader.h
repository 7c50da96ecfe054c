#pragma once
// Reads the current row of a "SELECT *" statement by column name, so a record's
// fields do not depend on the order of the table's columns.

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/database.h"

namespace quillfen {

class RowReader {
  public:
    explicit RowReader(sql::Statement& statement);

    bool Has(std::string_view column) const;
    // A column the statement does not return reads as 0 or empty.
    int64_t Int(std::string_view column) const;
    double Real(std::string_view column) const;
    std::string Text(std::string_view column) const;
    Money GetMoney(std::string_view column) const;
    Date GetDate(std::string_view column) const;
    bool GetBool(std::string_view column) const;
    // Rates and lives, read through the money type: 4 decimals.
    double Rate(std::string_view column) const;

  private:
    int Index(std::string_view column) const;

    sql::Statement& statement_;
    std::unordered_map<std::string, int> index_;  // upper-cased names
};

}  // namespace quillfen
