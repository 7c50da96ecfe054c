#pragma once
// A statement prepared once and run over and over in a long loop, as a depreciation
// run writes each asset's row, instead of being looked up in the statement cache by
// its text for every row.

#include <string_view>

#include "data/database.h"

namespace quillfen::sql {

class HeldStatement {
  public:
    HeldStatement(Database& db, std::string_view sql) : statement_(db.Prepare(sql)) {}

    // Binds the values in order and runs the statement; gives the number of rows changed.
    template <typename... Args>
    int Execute(const Args&... args) {
        // Ready for new values whether the last run finished or failed.
        sqlite3_reset(statement_.handle());
        statement_.BindAll(args...);
        return statement_.Execute();
    }

  private:
    Statement statement_;
};

}  // namespace quillfen::sql
