#pragma once
// Writing values for people (text) and for programs (JSON): money in dollars with up
// to 4 decimals, dates as YYYY-MM-DD (with THH:MM:SS when a time is kept), a date
// not entered as null, yes/no as true/false.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/database.h"

namespace quillfen::cli {

nlohmann::ordered_json ToJson(const sql::Value& value);
nlohmann::ordered_json ToJson(Money value);
nlohmann::ordered_json ToJson(Date value);
std::string ToText(const sql::Value& value);
std::string ToText(Money value);
std::string ToText(Date value);

// Characters a text shows on a terminal (UTF-8 sequences count once).
size_t DisplayWidth(const std::string& text);

// Prints rows as an aligned text table under a header line.
void PrintTable(const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows);

// Prints a JSON document followed by a newline.
void PrintJson(const nlohmann::ordered_json& document);
// JSON text of a value; bytes that are not UTF-8 (text stored before it was checked)
// become U+FFFD, so the output stays valid JSON.
std::string JsonText(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace quillfen::cli
