// The read-ahead file system: what a reader sees through it after another
// connection has committed, in a rollback journal's mode and in WAL mode,
// its pages copied or handed out in place, is the new state, never a block
// read in an earlier transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "folder.h"
#include "sqlite_readahead.h"

namespace {

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error << "\n" << sql;
}

// The rows of t and the sum of their values' lengths, one read transaction.
std::string rows(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*), sum(length(v)), sum(k) FROM t", -1, &statement,
                         nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  std::string text = sqlite3_step(statement) == SQLITE_ROW
                         ? std::to_string(sqlite3_column_int64(statement, 0)) + " " +
                               std::to_string(sqlite3_column_int64(statement, 1)) + " " +
                               std::to_string(sqlite3_column_int64(statement, 2))
                         : sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return text;
}

struct Change {
  const char* name;
  const char* sql;      // what the writer commits
  const char* expected; // what the reader sees next
};

// 300 rows of 300 bytes each: some two dozen pages, all within one block.
const char* const filled =
    "CREATE TABLE t (id INTEGER PRIMARY KEY, k INTEGER, v BLOB);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
    "INSERT INTO t (k, v) SELECT 1, zeroblob(300) FROM n;";

const Change changes[] = {
    // The same pages, the file's size the same.
    {"in place", "UPDATE t SET k = 2", "300 90000 600"},
    // New pages beyond what the file's end was.
    {"grown",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
     "INSERT INTO t (k, v) SELECT 1, zeroblob(300) FROM n",
     "3300 990000 3300"},
    // Fewer pages, the file cut short.
    {"shrunk", "DELETE FROM t WHERE id > 10; VACUUM", "10 3000 10"},
};

struct Mode {
  bool wal;       // WAL mode, else a rollback journal
  bool in_place;  // pages handed out in place (PRAGMA mmap_size), else copied
};

class ReadAhead : public testing::TestWithParam<Mode> {};

TEST_P(ReadAhead, EachTransactionReadsTheCommittedState) {
  auto [wal, in_place] = GetParam();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Folder folder;
    std::string path = folder.path() + "/t.db";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    if (wal) exec(writer, "PRAGMA journal_mode=WAL");
    exec(writer, filled);
    // In WAL mode each state is written back into the file, and the -wal
    // emptied, so that the reader reads its pages from the file itself.
    if (wal) exec(writer, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3* reader = nullptr;
    std::string uri = "file:" + path + (wal ? "?mode=ro&readonly_shm=1" : "?mode=ro");
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                              readahead_vfs()),
              SQLITE_OK);
    if (in_place) exec(reader, "PRAGMA mmap_size = 1");
    EXPECT_EQ(rows(reader), "300 90000 300");
    exec(writer, change.sql);
    if (wal) exec(writer, "PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(rows(reader), change.expected);
    sqlite3_close(reader);
    sqlite3_close(writer);
  }
}

INSTANTIATE_TEST_SUITE_P(BatchGeoPackage, ReadAhead,
                         testing::Values(Mode{false, false}, Mode{false, true}, Mode{true, false},
                                         Mode{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.wal ? "Wal" : "RollbackJournal") +
                                  (info.param.in_place ? "InPlace" : "Copied");
                         });

}  // namespace
