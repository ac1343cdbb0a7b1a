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
#include <optional>
#include <random>
#include <string>

#include "bench/paired_timing.h"
#include "kits/companion/data/audit_trail.h"
#include "kits/companion/data/backup.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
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

// The command line over one file, a script of statements after the key;
// false when it failed.
bool CommandLine(const fs::path& file, const std::string& script_text) {
  const fs::path script = file.string() + ".bench";
  std::ofstream(script) << "PRAGMA key = '" << kKey << "';\n" << script_text;
  const std::string command = "sqlcipher -batch '" + file.string() + "' < '" + script.string() + "' > /dev/null";
  const bool ran = std::system(command.c_str()) == 0;
  fs::remove(script);
  return ran;
}

constexpr char kBatchTiming[] =
    "wall clock; ours a batch on an open connection, the command line the same batch in one start, its start and"
    " key derivation included";

bool AddAuditRow(AuditTrail& trail, Database& db) {
  return trail.Add(AuditRecord{4, "2016-05-04", "09:08:07", "Load released", "KELO_CONTROLLER"}, &db);
}

void BM_AuditRows(benchmark::State& state) {
  Database db;
  Check(db.OpenKeyed((TheSet().data() / "SysData.db").string(), kKey).ok(), "open");
  AuditTrail trail("saltig", {});
  for (auto _ : state) Check(AddAuditRow(trail, db), "audit");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AuditRows)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string AuditScript() {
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
  return script;
}

void BM_AuditRowsCommandLine(benchmark::State& state) {
  const std::string script = AuditScript();
  for (auto _ : state) Check(CommandLine(TheSet().data() / "SysData.db", script), "sqlcipher");
  state.SetItemsProcessed(state.iterations() * kCommandLineBatch);
}
BENCHMARK(BM_AuditRowsCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each "BesideCommandLine" runs both sides in turn in each iteration, so
// that both see the same load.
void BM_AuditRowsBesideCommandLine(benchmark::State& state) {
  Database db;
  Check(db.OpenKeyed((TheSet().data() / "SysData.db").string(), kKey).ok(), "open");
  AuditTrail trail("saltig", {});
  const std::string script = AuditScript();
  kelo::bench::LabelPair(state, "sqlcipher command line", kBatchTiming);
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kCommandLineBatch, [&] { return AddAuditRow(trail, db); }); },
      [&] { return CommandLine(TheSet().data() / "SysData.db", script); });
}
BENCHMARK(BM_AuditRowsBesideCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bound lookup of random processes, the same ids in every run.
class ProcessLookup {
 public:
  explicit ProcessLookup(Database& db)
      : statement_(db.Prepare("SELECT ProcKeloID FROM tblProcess WHERE ProcID = ?1")) {}

  bool ok() const { return statement_.has_value(); }

  bool Next() {
    if (!statement_->BindInt64(1, id_(random_))) return false;
    if (statement_->Step() != kelo::sqlite::Statement::StepResult::kRow) return false;
    benchmark::DoNotOptimize(statement_->ColumnTextView(0));
    return statement_->Reset();
  }

 private:
  std::optional<kelo::sqlite::Statement> statement_;
  std::mt19937 random_{7};
  std::uniform_int_distribution<int> id_{1, kProcessRows};
};

void BM_ProcessLookup(benchmark::State& state) {
  Database db;
  Check(db.OpenKeyed((TheSet().data() / "ProcData.db").string(), kKey).ok(), "open");
  ProcessLookup lookup(db);
  Check(lookup.ok(), "prepare");
  for (auto _ : state) Check(lookup.Next(), "lookup");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProcessLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string LookupScript() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> id(1, kProcessRows);
  std::string script;
  for (int i = 0; i < kCommandLineBatch; ++i) {
    script += "SELECT ProcKeloID FROM tblProcess WHERE ProcID = " + std::to_string(id(random)) + ";\n";
  }
  return script;
}

void BM_ProcessLookupCommandLine(benchmark::State& state) {
  const std::string script = LookupScript();
  for (auto _ : state) Check(CommandLine(TheSet().data() / "ProcData.db", script), "sqlcipher");
  state.SetItemsProcessed(state.iterations() * kCommandLineBatch);
}
BENCHMARK(BM_ProcessLookupCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessLookupBesideCommandLine(benchmark::State& state) {
  Database db;
  Check(db.OpenKeyed((TheSet().data() / "ProcData.db").string(), kKey).ok(), "open");
  ProcessLookup lookup(db);
  Check(lookup.ok(), "prepare");
  const std::string script = LookupScript();
  kelo::bench::LabelPair(state, "sqlcipher command line", kBatchTiming);
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kCommandLineBatch, [&] { return lookup.Next(); }); },
      [&] { return CommandLine(TheSet().data() / "ProcData.db", script); });
}
BENCHMARK(BM_ProcessLookupBesideCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ".dbk" archive of the set, made and removed.
bool Backup(const fs::path& backups) {
  std::tm stamp{};
  stamp.tm_year = 116;
  stamp.tm_mday = 1;
  const BackupResult result = RunBackup(BackupRequest{TheSet().data(), backups, kKey, stamp}, {});
  fs::remove(result.archive);
  return result.result == 0;
}

// The command line's ".backup" of each file, the copies removed.
bool BackupByCommandLine(const fs::path& copies) {
  fs::create_directories(copies);
  bool copied = true;
  for (const SetFile& file : SetFiles()) {
    copied = copied && CommandLine(TheSet().data() / file.file, ".backup '" + (copies / file.file).string() + "'\n");
  }
  fs::remove_all(copies);
  return copied;
}

void BM_Backup(benchmark::State& state) {
  const fs::path backups = TheSet().folder.path() / "backups";
  fs::create_directories(backups);
  for (auto _ : state) Check(Backup(backups), "backup");
}
BENCHMARK(BM_Backup)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_BackupCommandLine(benchmark::State& state) {
  const fs::path copies = TheSet().folder.path() / "copies";
  for (auto _ : state) Check(BackupByCommandLine(copies), "sqlcipher backup");
}
BENCHMARK(BM_BackupCommandLine)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_BackupBesideCommandLine(benchmark::State& state) {
  const fs::path backups = TheSet().folder.path() / "backups";
  fs::create_directories(backups);
  const fs::path copies = TheSet().folder.path() / "copies";
  kelo::bench::LabelPair(state, "sqlcipher command line .backup",
                         "wall clock; ours the archive of the set, the command line a start per file");
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds, [&] { return Backup(backups); }, [&] { return BackupByCommandLine(copies); });
}
BENCHMARK(BM_BackupBesideCommandLine)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace kelo::controller::data

KELO_BENCH_MAIN();
