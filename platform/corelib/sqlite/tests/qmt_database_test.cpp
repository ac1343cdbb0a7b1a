/*
 * Checks the shared-pointer database objects in two ways. A table of edge cases runs one after
 * another, each on a fresh database object whose path points into a new temporary folder. A last
 * test writes a file through the wrapper, closes it and compares what the sqlite3 shell prints
 * from it.
 */
#include "platform/corelib/sqlite/qmt_database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::qmt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTwoRows =
    "CREATE TABLE t(id INTEGER, name TEXT, note TEXT);"
    "INSERT INTO t VALUES(1, 'one', NULL);"
    "INSERT INTO t VALUES(2, 'two', NULL);";

// Runs each statement of a script, as schema scripts are run one by one.
bool RunScript(DatabaseSqLite& db, const std::string& script) {
  // Cuts at each ';' and leaves it out: for "A;B;" begin goes 0, 2, 4 and the loop ends at the
  // size. A script must therefore close its last statement with ';' and hold none inside a text.
  std::size_t begin = 0;
  while (begin < script.size()) {
    const std::size_t end = script.find(';', begin);
    if (!db.Execute(script.substr(begin, end - begin).c_str())) return false;
    begin = end + 1;
  }
  return true;
}

// The check receives a database that is not open yet, with its path set to list.db in the folder,
// so a case can change path or access before it calls Open.
struct EdgeCase {
  const char* name;
  std::function<void(DatabaseSqLite& db, const fs::path& folder)> check;
};

const EdgeCase kEdgeCases[] = {
    {"BEGIN runs",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       // The two calls use separate statements; the transaction belongs to the connection and
       // outlasts the first one.
       EXPECT_TRUE(db.Execute("BEGIN"));
       EXPECT_TRUE(db.Execute("COMMIT"));
     }},
    {"a syntax error fails and leaves no statement",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       EXPECT_FALSE(db.Execute("SELEC 1"));
       EXPECT_FALSE(db.Prepare("SELEC 1"));
       // Close answers true only when no statement is left, which shows that the failed calls kept
       // none.
       EXPECT_TRUE(db.Close());
     }},
    {"null SQL, empty text and a lone comment give nothing",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       EXPECT_FALSE(db.Prepare(nullptr));
       EXPECT_FALSE(db.Prepare(""));
       EXPECT_FALSE(db.Prepare("  -- nothing\n"));
       EXPECT_FALSE(db.Execute(nullptr));
       EXPECT_FALSE(db.Execute(""));
     }},
    {"two rows, then done, then again from the first row",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       ASSERT_TRUE(RunScript(db, kTwoRows));
       const StatementPtr query = db.Prepare("SELECT id FROM t ORDER BY id");
       ASSERT_TRUE(query);
       EXPECT_EQ(query->Step(), Statement::kStepRow);
       EXPECT_EQ(query->Step(), Statement::kStepRow);
       EXPECT_EQ(query->Step(), Statement::kStepDone);
       // No Reset was called: the step that answered done rewound the query, so this one is on id
       // 1 again.
       ASSERT_EQ(query->Step(), Statement::kStepRow);
       EXPECT_EQ(query->GetColumn(0)->integer(), 1);
     }},
    {"a NULL column has no value, an INTEGER column has type 1",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       ASSERT_TRUE(RunScript(db, kTwoRows));
       const StatementPtr query = db.Prepare("SELECT name, note, id, 2.5 FROM t WHERE id = ?");
       // Parameter 1 takes the value 2 and selects the second row, whose cells are 'two', NULL, 2
       // and 2.5.
       ASSERT_TRUE(query && query->BindInt64(1, 2));
       ASSERT_EQ(query->Step(), Statement::kStepRow);
       EXPECT_FALSE(query->GetColumn(1));
       ASSERT_TRUE(query->GetColumn(2));
       EXPECT_EQ(GetType(*query->GetColumn(2)), 1);
       EXPECT_EQ(GetType(*query->GetColumn(0)), 2);
       EXPECT_EQ(GetType(*query->GetColumn(3)), 3);
       EXPECT_EQ(query->GetColumn("name")->text(), "two");
       EXPECT_FALSE(query->GetColumn(-1));
       // Column names match by exact case, unlike names inside SQL.
       EXPECT_FALSE(query->GetColumn("Name"));
     }},
    {"the last of equally named columns answers",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       const StatementPtr query = db.Prepare("SELECT 1 AS v, 2 AS v");
       ASSERT_TRUE(query && query->Step() == Statement::kStepRow);
       EXPECT_EQ(query->GetColumn("v")->integer(), 2);
       EXPECT_EQ(query->GetColumnCount(), 2);
       EXPECT_EQ(query->GetColumnName(1), "v");
       // With two columns the last valid index is 1, so 2 is already past the end.
       EXPECT_EQ(query->GetColumnName(2), "");
     }},
    {"parameter 0, a null text and an empty value are refused",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       const StatementPtr query = db.Prepare("SELECT ?");
       ASSERT_TRUE(query);
       // Index 0 passes the wrapper's own check and is refused by SQLite, while -1 below never
       // gets that far.
       EXPECT_FALSE(query->BindInt64(0, 1));
       EXPECT_FALSE(query->BindText(1, nullptr));
       EXPECT_FALSE(query->Bind(1, nullptr));
       EXPECT_FALSE(query->BindDouble(-1, 1.0));
       // This bind succeeds, so the refusals before it left the statement usable.
       EXPECT_TRUE(query->Bind(1, std::make_shared<const ColumnValue>(std::string("x"))));
     }},
    {"Close is refused while a statement lives",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       StatementPtr query = db.Prepare("SELECT 1");
       ASSERT_TRUE(query);
       EXPECT_FALSE(db.Close());
       EXPECT_TRUE(db.IsOpen());
       // Drops the last holder, which finalizes the statement; this is the pointer's reset, not
       // the statement's Reset.
       query.reset();
       EXPECT_TRUE(db.Close());
       EXPECT_FALSE(db.IsOpen());
       // Closing a database that is closed already counts as success.
       EXPECT_TRUE(db.Close());
     }},
    {"a finalized statement does nothing",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       const StatementPtr query = db.Prepare("SELECT 1");
       ASSERT_TRUE(query && query->Finalize());
       EXPECT_EQ(query->Step(), Statement::kStepFailed);
       EXPECT_FALSE(query->Reset());
       EXPECT_FALSE(query->GetColumn(0));
       EXPECT_EQ(query->GetColumnName(0), "");
       // The object is still held here, yet Close succeeds: what blocks it is a live SQLite
       // handle, not the shared pointer.
       EXPECT_TRUE(db.Close());
     }},
    {"a second Open is refused",
     [](DatabaseSqLite& db, const fs::path&) {
       ASSERT_TRUE(db.Open());
       EXPECT_FALSE(db.Open());
       EXPECT_TRUE(db.IsOpen());
     }},
    {"read-only on a missing file fails and creates nothing",
     [](DatabaseSqLite& db, const fs::path& folder) {
       db.SetPath((folder / "missing" / "list.db").string());
       db.SetReadOnly(true);
       // Read-only skips making the folder, so the open meets a path that does not exist.
       EXPECT_FALSE(db.CreateFolder());
       EXPECT_FALSE(fs::exists(folder / "missing"));
       // The failed open left the connection closed, so the same object can try another path, now
       // with an existing folder and a missing file.
       db.SetPath((folder / "list.db").string());
       EXPECT_FALSE(db.Open());
       EXPECT_FALSE(fs::exists(folder / "list.db"));
     }},
    {"read-only refuses writes",
     [](DatabaseSqLite& db, const fs::path& folder) {
       {
         // The writer closes with its block and leaves a finished file for the read-only open,
         // which could not create one.
         DatabaseSqLite writer;
         writer.SetPath((folder / "list.db").string());
         ASSERT_TRUE(writer.Open() && writer.Execute("CREATE TABLE t(x)"));
       }
       // Has to come before Open, which picks the access from this flag.
       db.SetReadOnly(true);
       ASSERT_TRUE(db.Open());
       // The table is empty, so the first step answers done, which Execute takes as success just
       // like a row.
       EXPECT_TRUE(db.Execute("SELECT * FROM t"));
       EXPECT_FALSE(db.Execute("INSERT INTO t VALUES(1)"));
     }},
    {"a file that is no database does not open",
     [](DatabaseSqLite& db, const fs::path& folder) {
       std::FILE* file = std::fopen((folder / "list.db").c_str(), "w");
       ASSERT_TRUE(file);
       std::fputs("not a database, only some text long enough to hold a header", file);
       std::fclose(file);
       // SQLite reads a file's content only when first needed, so refusing here means that Open
       // itself looks into the file.
       EXPECT_FALSE(db.Open());
       EXPECT_FALSE(db.IsOpen());
     }},
    {"a null path changes nothing",
     [](DatabaseSqLite& db, const fs::path& folder) {
       // The cast names the const char* overload, the one that ignores null.
       db.SetPath(static_cast<const char*>(nullptr));
       EXPECT_EQ(db.path(), (folder / "list.db").string());
     }},
};

TEST(QmtDatabase, EdgeCases) {
  for (const EdgeCase& edge : kEdgeCases) {
    // Names the case in failure messages. An ASSERT that fails inside a check leaves only that
    // lambda, so the remaining cases still run.
    SCOPED_TRACE(edge.name);
    const sys::testing::TempFolder folder("kelo_qmt");
    // Declared after the folder and so destroyed before it: the file is closed by the time the
    // folder object goes.
    DatabaseSqLite db;
    db.SetPath((folder / "list.db").string());
    edge.check(db, folder.path());
  }
}

// Collects the standard output of a shell command. A pipe that does not open gives empty text, and
// the exit status is not looked at, so a failing command shows only through the text compared.
std::string Output(const std::string& command) {
  std::string text;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[512];
  // Appends just the bytes read in each round; a read of 0 ends the loop.
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
  ::pclose(pipe);
  return text;
}

// The file is an ordinary database: the sqlite3 shell reads what the
// wrapper wrote, below a folder that CreateFolder made.
TEST(QmtDatabase, TableWrittenReadsBackInTheShell) {
  const sys::testing::TempFolder folder("kelo_qmt");
  // Neither "backup" nor "files" exists yet, so CreateFolder has two levels to make before it
  // opens the file.
  const fs::path file = folder / "backup" / "files" / "list.db";
  {
    // Everything is written inside this block. At its end the insert statement goes before the
    // database, being declared later, so the connection closes at once and the shell finds a
    // finished file.
    DatabaseSqLite db;
    db.SetPath(file.string());
    ASSERT_TRUE(db.CreateFolder());
    ASSERT_TRUE(db.Execute("CREATE TABLE Files(Path TEXT PRIMARY KEY, Size INTEGER, Ratio REAL, Note TEXT)"));
    // One statement serves both rows, because each finished step rewinds it. The fourth parameter
    // is never bound and so stays NULL, which typeof(Note) confirms below.
    const StatementPtr insert = db.Prepare("INSERT INTO Files VALUES(?, ?, ?, ?)");
    ASSERT_TRUE(insert);
    struct Row {
      const char* path;
      std::int64_t size;
      double ratio;
    };
    // The second path holds a space and apostrophes, which need no escaping as a bound value.
    for (const Row& row : {Row{"/A/b.vsf", 20480, 0.5}, Row{"/A/C/d 'e'.vsf", -1, 2.25}}) {
      ASSERT_TRUE(insert->BindText(1, row.path));
      ASSERT_TRUE(insert->Bind(2, std::make_shared<const ColumnValue>(row.size)));
      ASSERT_TRUE(insert->BindDouble(3, row.ratio));
      ASSERT_EQ(insert->Step(), Statement::kStepDone);
    }
    // A failed step leaves the statement ready: the same key again is refused.
    EXPECT_EQ(insert->Step(), Statement::kStepFailed);
  }
  const std::string shell = "sqlite3 -batch '" + file.string() + "' ";
  EXPECT_EQ(Output(shell + "'.schema Files'"),
            "CREATE TABLE Files(Path TEXT PRIMARY KEY, Size INTEGER, Ratio REAL, Note TEXT);\n");
  // The default text order compares bytes, and 'C' comes before 'b', so the row inserted second is
  // printed first.
  EXPECT_EQ(Output(shell + "\"SELECT Path, Size, Ratio, typeof(Note) FROM Files ORDER BY Path\""),
            "/A/C/d 'e'.vsf|-1|2.25|null\n/A/b.vsf|20480|0.5|null\n");
}

}  // namespace
}  // namespace kelo::qmt
