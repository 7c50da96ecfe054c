// quillfen query FILE "SELECT ..." [--json] [--limit N] [--timeout SECONDS]: a read-only
// query over the company file, its rows written out as they come.

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/row_writers.h"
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

// Online users' passwords are kept for logging in to the online service and are shown
// nowhere: a query reads the column as NULL.
int HidePasswords(void*, int action, const char* table, const char* column, const char*,
                  const char*) {
    if (action == SQLITE_READ && table != nullptr && column != nullptr &&
        sqlite3_stricmp(table, "tblCard") == 0 && sqlite3_stricmp(column, "Card_Password") == 0) {
        return SQLITE_IGNORE;
    }
    return SQLITE_OK;
}

constexpr const char* kOnlyQueries = "Only a read-only SELECT statement can be run by query.";
constexpr const char* kInterrupted = "The query was interrupted.";
// The conventional exit code of a program stopped by Ctrl-C.
constexpr int kExitInterrupted = 130;

// ------------------------------------------------------------------ stopping

// Ctrl-C stops the statement at its next step: SQLite is told from the signal handler,
// which it allows, and the row loop sees the flag.
std::atomic<sqlite3*> g_running{nullptr};
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
    if (sqlite3* db = g_running.load()) sqlite3_interrupt(db);
}

// Catches Ctrl-C while a statement runs on the connection, and lets go of it afterwards.
class InterruptScope {
public:
    explicit InterruptScope(sqlite3* db) {
        g_interrupted = 0;
        g_running = db;
        struct sigaction action {};
        action.sa_handler = &OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptScope() {
        sigaction(SIGINT, &previous_, nullptr);
        g_running = nullptr;
    }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    struct sigaction previous_ {};
};

// Stops the statement once its time is up: SQLite asks every few thousand steps.
class Deadline {
public:
    Deadline(sqlite3* db, std::optional<double> seconds) : db_(db) {
        if (!seconds) return;
        end_ = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(*seconds));
        sqlite3_progress_handler(db_, 4000, &Deadline::Check, this);
    }
    ~Deadline() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool Passed() const { return passed_; }

private:
    static int Check(void* self) {
        auto* deadline = static_cast<Deadline*>(self);
        if (std::chrono::steady_clock::now() >= *deadline->end_) deadline->passed_ = true;
        return deadline->passed_ ? 1 : 0;
    }

    sqlite3* db_;
    std::optional<std::chrono::steady_clock::time_point> end_;
    bool passed_ = false;
};

struct QueryOptions {
    std::string path;
    std::string sql;
    std::optional<int64_t> limit;
    std::optional<double> timeout;
};

int RunQuery(const QueryOptions& options, CliContext& context) {
    if (!LooksLikeQuery(options.sql)) return Refuse(kOnlyQueries);
    if (options.timeout && !(*options.timeout > 0)) {
        return Refuse("The time limit given with --timeout must be a number of seconds above 0.");
    }
    if (options.limit && *options.limit < 0) {
        return Refuse("The number given with --limit must be 0 or more.");
    }
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    auto& db = file.Db();

    std::optional<TableWriter> table;
    std::optional<JsonArrayWriter> json;
    const auto finish = [&] {
        if (table) table->Finish();
        if (json) json->Finish();
    };
    std::optional<Deadline> deadline;
    try {
        db.ExecuteScript("PRAGMA query_only = 1");
        sqlite3_set_authorizer(db.handle(), &HidePasswords, nullptr);
        auto st = db.PrepareOnce(options.sql);
        if (!st.ReadOnly()) return Refuse(kOnlyQueries);
        std::vector<std::string> header;
        for (int i = 0; i < st.ColumnCount(); ++i) header.push_back(st.ColumnName(i));

        InterruptScope interrupt(db.handle());
        deadline.emplace(db.handle(), options.timeout);
        int64_t rows = 0;
        while ((!options.limit || rows < *options.limit) && !g_interrupted && st.Step()) {
            ++rows;
            if (context.json) {
                if (!json) json.emplace();
                nlohmann::ordered_json row = nlohmann::ordered_json::object();
                for (int i = 0; i < st.ColumnCount(); ++i) {
                    row[header[static_cast<size_t>(i)]] = ToJson(st.GetValue(i));
                }
                json->Add(row);
            } else {
                if (!table) table.emplace(header);
                std::vector<std::string> row;
                for (int i = 0; i < st.ColumnCount(); ++i) row.push_back(ToText(st.GetValue(i)));
                table->Add(std::move(row));
            }
        }
        if (g_interrupted) {
            finish();
            Refuse(kInterrupted);
            return kExitInterrupted;
        }
        if (context.json && !json) json.emplace();
        if (!context.json && !table) table.emplace(header);
        finish();
    } catch (const sql::SqlError& e) {
        finish();
        if (g_interrupted) {
            Refuse(kInterrupted);
            return kExitInterrupted;
        }
        if (deadline && deadline->Passed()) {
            return Refuse(fmt::format("The query was stopped at its time limit of {} {}.",
                                      *options.timeout,
                                      *options.timeout == 1 ? "second" : "seconds"));
        }
        return Refuse(e.what());
    }
    return kExitOk;
}

void RegisterQueryCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("query", "Run a read-only SELECT over the company file");
    auto options = std::make_shared<QueryOptions>();
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    command->add_option("SQL", options->sql, "A SELECT statement")->required();
    command->add_option("--limit", options->limit, "Stop after this many rows");
    command->add_option("--timeout", options->timeout,
                        "Stop the statement after this many seconds (exit 2)");
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options] { return RunQuery(*options, context); };
    });
}

const CommandRegistrar registrar{30, &RegisterQueryCommand};
}  // namespace

}  // namespace quillfen::cli
