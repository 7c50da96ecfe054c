/*
 * Builds the refusal for a text about to be written: the shared text checks run first, and only
 * when they pass is the length checked against the schema's column.
 */
#include "model/records/record_result.h"

#include <fmt/format.h>

#include "common/stored_text.h"
#include "data/schema.h"

namespace quillfen {
namespace {

std::string TextTooLong(std::string_view table, std::string_view column, std::string_view text) {
    const schema::TableDef* def = schema::FindTable(table);
    const schema::ColumnDef* col = def ? schema::FindColumn(*def, column) : nullptr;
    // Unknown columns and columns not of Text type, memo columns included, get no length check
    // here.
    if (col == nullptr || col->type != schema::ColumnType::Text) return {};
    // Lengths count characters, not bytes.
    size_t characters = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte é counts as one
    // character.
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    if (characters <= static_cast<size_t>(col->length)) return {};
    return fmt::format("{} cannot be longer than {} characters.", column, col->length);
}

}  // namespace

std::string TextRefusal(std::string_view table, std::string_view column, std::string_view text) {
    const schema::TableDef* def = schema::FindTable(table);
    const schema::ColumnDef* col = def ? schema::FindColumn(*def, column) : nullptr;
    const bool multi_line = col != nullptr && col->type == schema::ColumnType::Memo;
    std::string refusal = TextFaultMessage(column, text, multi_line);
    if (refusal.empty()) refusal = TextTooLong(table, column, text);
    return refusal;
}

}  // namespace quillfen
