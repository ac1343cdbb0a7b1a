// The controller's keyed database set beside the `sqlcipher` command line
// on the same files in the same run: audit rows per second (each row its
// own transaction, as the controller writes one event at a time), a bound
// lookup by id in a tblProcess of 100,000 rows, and the backup of a set of
// about 200 MB (the ".dbk" archive: copies through the backup interface,
// then deflate) beside the command line's ".backup" of each file. The
// command line's times include its start and its key derivation, once per
// batch of statements. All times are wall-clock times, since the command
// line works in a process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "controller/data/audit_trail.h"
#include "controller/data/backup.h"
#include "controller/data/schema.h"
#include "corelib/sqlite/database.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::data {
namespace {

namespace fs = std::filesystem;
using kelo::sqlite::Database;

constexpr char kKey[] = "8070605040302010";
constexpr int kProcessRows = 100000;
constexpr int kCommandLineBatch = 200;

struct Set {
  kelo::sys::testing::TempFolder folder{"bench_controller_db"};
  fs::path data() const { return folder.path() / "data"; }
};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_controller_db: %s failed\n", what);
    std::exit(1);
  }
}

// The five files with the schema, 100,000 processes, and a padding table
// that brings the set to about 200 MB.
bool Fill(const Set& set) {
  fs::create_directories(set.data());
  for (const SetFile& file : SetFiles()) {
    Database db;
    Check(db.OpenKeyed((set.data() / file.file).string(), kKey).ok(), "open");
    Check(ApplySchema(db, file.file).ok(), "schema");
    if (std::string_view(file.file) == "ProcData.db") {
      Check(db.Run("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                   std::to_string(kProcessRows) +
                   ") INSERT INTO tblProcess (ProcID, ProcKeloID, ProcProgram) SELECT i, 'A' || i, 'Universal 134' "
                   "FROM n; COMMIT;")
                .ok(),
            "processes");
    }
    if (std::string_view(file.file) == "MastData.db") {
      Check(db.Run("CREATE TABLE tblPadding (Data BLOB); BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                   "i + 1 FROM n WHERE i < 3200) INSERT INTO tblPadding SELECT randomblob(65536) FROM n; COMMIT;")
                .ok(),
            "padding");
    }
  }
  return true;
}

const Set& TheSet() {
  static const Set set;
  static const bool filled = Fill(set);
  benchmark::DoNotOptimize(filled);
  return set;
}

// The command line over one file, a script of statements after the key.
void CommandLine(const fs::path& file, const std::string& script_text) {
  const fs::path script = file.string() + ".bench";
  std::ofstream(script) << "PRAGMA key = '" << kKey << "';\n" << script_text;
  const std::string command = "sqlcipher -batch '" + file.string() + "' < '" + script.string() + "' > /dev/null";
  Check(std::system(command.c_str()) == 0, "sqlcipher");
  fs::remove(script);
}

void BM_AuditRows(benchmark::State& state) {
  Database db;
  Check(db.OpenKeyed((TheSet().data() / "SysData.db").string(), kKey).ok(), "open");
  AuditTrail trail("saltig", {});
  for (auto _ : state) {
    Check(trail.Add(AuditRecord{4, "2016-05-04", "09:08:07", "Load released", "KELO_CONTROLLER"}, &db), "audit");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AuditRows)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AuditRowsCommandLine(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < kCommandLineBatch; ++i) {
    script += std::string("BEGIN; ") + kAuditInsert;
    script.replace(script.find("?1"), 2, "'2016-05-04'");
    script.replace(script.find("?2"), 2, "'09:08:07'");
    script.replace(script.find("?3"), 2, "'Load released'");
    script.replace(script.find("?4"), 2, "'KELO_CONTROLLER'");
    script.replace(script.find("?5"), 2, "4");
    script.replace(script.find("?6"), 2, "'00000000000000000000000000000000'");
    script += " COMMIT;\n";
  }
  for (auto _ : state) CommandLine(TheSet().data() / "SysData.db", script);
  state.SetItemsProcessed(state.iterations() * kCommandLineBatch);
}
BENCHMARK(BM_AuditRowsCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessLookup(benchmark::State& state) {
  Database db;
  Check(db.OpenKeyed((TheSet().data() / "ProcData.db").string(), kKey).ok(), "open");
  auto statement = db.Prepare("SELECT ProcKeloID FROM tblProcess WHERE ProcID = ?1");
  Check(statement.has_value(), "prepare");
  std::mt19937 random(7);
  std::uniform_int_distribution<int> id(1, kProcessRows);
  for (auto _ : state) {
    Check(statement->BindInt64(1, id(random)), "bind");
    Check(statement->Step() == kelo::sqlite::Statement::StepResult::kRow, "lookup");
    benchmark::DoNotOptimize(statement->ColumnTextView(0));
    Check(statement->Reset(), "reset");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProcessLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ProcessLookupCommandLine(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> id(1, kProcessRows);
  std::string script;
  for (int i = 0; i < kCommandLineBatch; ++i) {
    script += "SELECT ProcKeloID FROM tblProcess WHERE ProcID = " + std::to_string(id(random)) + ";\n";
  }
  for (auto _ : state) CommandLine(TheSet().data() / "ProcData.db", script);
  state.SetItemsProcessed(state.iterations() * kCommandLineBatch);
}
BENCHMARK(BM_ProcessLookupCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Backup(benchmark::State& state) {
  const fs::path backups = TheSet().folder.path() / "backups";
  fs::create_directories(backups);
  std::tm stamp{};
  stamp.tm_year = 116;
  stamp.tm_mday = 1;
  for (auto _ : state) {
    const BackupResult result = RunBackup(BackupRequest{TheSet().data(), backups, kKey, stamp}, {});
    Check(result.result == 0, "backup");
    fs::remove(result.archive);
  }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_BackupCommandLine(benchmark::State& state) {
  const fs::path copies = TheSet().folder.path() / "copies";
  fs::create_directories(copies);
  for (auto _ : state) {
    for (const SetFile& file : SetFiles()) {
      CommandLine(TheSet().data() / file.file, ".backup '" + (copies / file.file).string() + "'\n");
    }
    fs::remove_all(copies);
    fs::create_directories(copies);
  }
}
BENCHMARK(BM_BackupCommandLine)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace kelo::controller::data

BENCHMARK_MAIN();
