/*
 * Upper-cases each column name of a prepared statement and maps it to its index once, at
 * construction. Every getter then looks names up the same way, so lookups ignore case. A name the
 * statement does not have gives index -1, and each getter turns that into its type's empty value
 * instead of reading the statement.
 */
#include "model/records/row_reader.h"

#include <cctype>

namespace quillfen {
namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

RowReader::RowReader(sql::Statement& statement) : statement_(statement) {
    // Only the prepared statement's column names are needed, so the reader can be built before the
    // first Step and serve every row after it.
    for (int i = 0; i < statement.ColumnCount(); ++i) {
        // The first of two equal names wins, as "tblTax.*, tblAccount.*" needs.
        index_.emplace(Upper(statement.ColumnName(i)), i);
    }
}

int RowReader::Index(std::string_view column) const {
    const auto it = index_.find(Upper(column));
    return it == index_.end() ? -1 : it->second;
}

bool RowReader::Has(std::string_view column) const {
    return Index(column) >= 0;
}

int64_t RowReader::Int(std::string_view column) const {
    const int i = Index(column);
    return i < 0 ? 0 : statement_.Int(i);
}

double RowReader::Real(std::string_view column) const {
    const int i = Index(column);
    return i < 0 ? 0.0 : statement_.Real(i);
}

std::string RowReader::Text(std::string_view column) const {
    const int i = Index(column);
    return i < 0 ? std::string() : statement_.Text(i);
}

Money RowReader::GetMoney(std::string_view column) const {
    const int i = Index(column);
    return i < 0 ? Money() : statement_.GetMoney(i);
}

Date RowReader::GetDate(std::string_view column) const {
    const int i = Index(column);
    // A missing date column reads as not entered rather than as a zero date.
    return i < 0 ? Date::NotEntered() : statement_.GetDate(i);
}

bool RowReader::GetBool(std::string_view column) const {
    const int i = Index(column);
    return i < 0 ? false : statement_.GetBool(i);
}

double RowReader::Rate(std::string_view column) const {
    return Money::FromDouble(Real(column)).ToDouble();
}

}  // namespace quillfen
