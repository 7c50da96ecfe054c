// quillfen query FILE "SELECT ..." [--json]: a read-only query over the company file.

#include <cctype>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "data/company_file.h"

namespace quillfen::cli {
namespace {

// The statement must be a query: it starts with SELECT or WITH (after blanks and
// comments), SQLite must judge it read-only, and the connection is switched to
// query-only while it runs, so no statement can change the file.
bool LooksLikeQuery(const std::string& sql) {
    size_t i = 0;
    for (;;) {
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        if (sql.compare(i, 2, "--") == 0) {
            i = sql.find('\n', i);
            if (i == std::string::npos) return false;
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i + 2);
            if (i == std::string::npos) return false;
            i += 2;
        } else {
            break;
        }
    }
    std::string word;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i]))) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    }
    return word == "SELECT" || word == "WITH";
}

constexpr const char* kOnlyQueries = "Only a read-only SELECT statement can be run by query.";

}  // namespace

namespace {
void RegisterQueryCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("query", "Run a read-only SELECT over the company file");
    auto path = std::make_shared<std::string>();
    auto sql_text = std::make_shared<std::string>();
    command->add_option("FILE", *path, "Company file (.DAT)")->required();
    command->add_option("SQL", *sql_text, "A SELECT statement")->required();
    AddCommonOptions(*command, context);
    command->callback([&context, path, sql_text] {
        context.run = [&context, path, sql_text] {
            if (!LooksLikeQuery(*sql_text)) return Refuse(kOnlyQueries);
            CompanyFile file(context.prompter);
            if (!file.OpenFile(*path)) return kExitRefused;
            auto& db = file.Db();
            try {
                db.ExecuteScript("PRAGMA query_only = 1");
                auto st = db.Prepare(*sql_text);
                if (!st.ReadOnly()) return Refuse(kOnlyQueries);
                std::vector<std::string> header;
                for (int i = 0; i < st.ColumnCount(); ++i) header.push_back(st.ColumnName(i));
                if (context.json) {
                    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
                    while (st.Step()) {
                        nlohmann::ordered_json row = nlohmann::ordered_json::object();
                        for (int i = 0; i < st.ColumnCount(); ++i) {
                            row[header[static_cast<size_t>(i)]] = ToJson(st.GetValue(i));
                        }
                        rows.push_back(std::move(row));
                    }
                    PrintJson(rows);
                } else {
                    std::vector<std::vector<std::string>> rows;
                    while (st.Step()) {
                        std::vector<std::string> row;
                        for (int i = 0; i < st.ColumnCount(); ++i) row.push_back(ToText(st.GetValue(i)));
                        rows.push_back(std::move(row));
                    }
                    PrintTable(header, rows);
                }
            } catch (const sql::SqlError& e) {
                return Refuse(e.what());
            }
            return kExitOk;
        };
    });
}

const CommandRegistrar registrar{30, &RegisterQueryCommand};
}  // namespace

}  // namespace quillfen::cli
