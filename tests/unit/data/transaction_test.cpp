// Transactions end only when the database says they did, and never write to a file
// that was replaced under them.

#include <gtest/gtest.h>

#include <cstdio>

#include "data/database.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::TempFolder;

sql::OpenOptions SharedCreate() {
    sql::OpenOptions options;
    options.create = true;
    options.exclusive = false;
    return options;
}

TEST(Transaction, AFailedCommitIsRolledBackAndLaterWorkIsKept) {
    TempFolder folder;
    const std::string path = folder.File("fk.db");
    sql::Database db;
    db.Open(path, SharedCreate());
    // A deferred foreign key is only checked by COMMIT, which then fails and leaves the
    // transaction open.
    db.ExecuteScript(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE parent (id INTEGER PRIMARY KEY);"
        "CREATE TABLE child (parent_id INTEGER REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED);");
    {
        sql::Transaction work(db);
        db.Execute("INSERT INTO child VALUES (7)");
        EXPECT_THROW(work.Commit(), sql::SqlError);
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.LookupInteger("SELECT COUNT(*) FROM child"), 0);

    // The next unit of work is a transaction of its own again, and its COMMIT reaches
    // the file.
    {
        sql::Transaction work(db);
        db.Execute("INSERT INTO parent VALUES (1)");
        work.Commit();
    }
    EXPECT_FALSE(db.InTransaction());
    sql::Database reader;
    sql::OpenOptions read_only;
    read_only.read_only = true;
    read_only.exclusive = false;
    reader.Open(path, read_only);
    EXPECT_EQ(reader.LookupInteger("SELECT COUNT(*) FROM parent"), 1);
}

TEST(Transaction, RefusedOnAFileReplacedSinceItWasOpened) {
    TempFolder folder;
    const std::string path = folder.File("A.DAT");
    sql::Database db;
    db.Open(path, SharedCreate());
    db.ExecuteScript("CREATE TABLE t (x INTEGER)");
    {
        sql::Database replacement;
        replacement.Open(folder.File("B.DAT"), SharedCreate());
        replacement.ExecuteScript("CREATE TABLE t (x INTEGER)");
    }
    ASSERT_EQ(std::rename(folder.File("B.DAT").c_str(), path.c_str()), 0);

    try {
        sql::Transaction work(db);
        db.Execute("INSERT INTO t VALUES (1)");
        work.Commit();
        FAIL() << "a write reached a file that is no longer at " << path;
    } catch (const sql::SqlError& e) {
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        EXPECT_STREQ(e.what(), sql::kFileReplacedMessage);
    }
    EXPECT_FALSE(db.InTransaction());
}

}  // namespace
}  // namespace quillfen
