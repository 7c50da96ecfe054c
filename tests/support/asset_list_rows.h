#pragma once
// The asset list tree as rows of text, to compare the stored tree with the tree a rebuild
// gives from the same register.

#include <algorithm>
#include <string>
#include <vector>

#include "data/asset_list_queries.h"
#include "data/database.h"

namespace quillfen::test {

// Every row of the table, each value in its stored form, sorted (row order carries no meaning:
// every reader of the tree orders it).
inline std::vector<std::string> SortedRows(sql::Database& db,
                                           const std::string& table = "main.tblAssetList") {
    std::vector<std::string> rows;
    auto st = db.Prepare("SELECT * FROM " + table);
    while (st.Step()) {
        std::string row;
        for (int i = 0; i < st.ColumnCount(); ++i) {
            row += st.ColumnName(i) + "=" + (st.IsNull(i) ? "NULL" : "'" + st.Text(i) + "'") + "|";
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The tree the link's rebuild writes for the register as it stands, leaving the file as it was.
inline std::vector<std::string> RebuiltRows(sql::Database& db) {
    sql::Transaction scratch(db);
    for (const NamedStatement& statement : AssetListRebuildStatements()) db.Execute(statement.sql);
    std::vector<std::string> rows = SortedRows(db);
    scratch.Rollback();
    return rows;
}

}  // namespace quillfen::test
