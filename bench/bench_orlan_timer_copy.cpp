// The main window's timer copying an often-read table into the memory
// database: 20,000 rows of tblInstruments of a keyed MastData.db made by the
// `sqlcipher` command line, copied by CopyTempTable (the stored DDL checked,
// the rows bound, one transaction), beside the command line's own
// INSERT ... SELECT of the same rows into a memory database in the same
// run. The command line's time includes its start and its key derivation;
// wall-clock times, since it works in a process of its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "programs/orlan/window/timer_tasks.h"
#include "bench/paired_timing.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

constexpr char kKey[] = "8070605040302010";
constexpr int kRows = 20000;
constexpr char kDdl[] =
    "CREATE TABLE tblInstruments(InstrID INTEGER, InstrName TEXT, InstrSerial TEXT, InstrDurability INTEGER,"
    " InstrScanID TEXT, InstrExpiryDate TEXT)";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_orlan_timer_copy: %s failed\n", what);
    std::exit(1);
  }
}

std::string ShellCommand(const std::filesystem::path& file, const std::filesystem::path& script) {
  return "sqlcipher -batch " + kelo::sys::testing::Quoted(file) + " < " + kelo::sys::testing::Quoted(script) +
         " > /dev/null";
}

struct Master {
  kelo::sys::testing::TempFolder folder{"bench_orlan_timer_copy"};
  std::filesystem::path file() const { return folder.path() / "MastData.db"; }
};

// Made by the command line, as another program of the site makes the file.
void Fill(const Master& made) {
  const std::filesystem::path script = made.file().string() + ".make";
  std::ofstream(script) << "PRAGMA key = '" << kKey << "';\n"
                        << kDdl << ";\n"
                        << "CREATE TABLE tblTempTables(TmpTableName TEXT, TmpTableDDL TEXT, TmpTableSelector TEXT,"
                           " TmpTablePostProcess TEXT);\n"
                        << "INSERT INTO tblTempTables VALUES ('tblInstruments', '" << kDdl
                        << "', 'SELECT * FROM tblInstruments', '');\n"
                        << "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " << kRows
                        << ") INSERT INTO tblInstruments SELECT i, 'O''Brien clamp ' || i, 'SN\\' || i, 500, 'K' || i,"
                           " '2027-01-01 12:00:00' FROM n; COMMIT;\n";
  Check(kelo::sys::testing::RunCommand(ShellCommand(made.file(), script)).status == 0, "sqlcipher make");
  std::filesystem::remove(script);
}

const Master& TheMaster() {
  static const Master master;
  static const bool filled = (Fill(master), true);
  benchmark::DoNotOptimize(filled);
  return master;
}

void CheckCopied(kelo::sqlite::Database& memory) {
  auto count = memory.Prepare("SELECT count(*) FROM tblInstruments");
  Check(count && count->Step() == kelo::sqlite::Statement::StepResult::kRow && count->ColumnInt64(0) == kRows,
        "row count");
}

void BM_TimerCopy(benchmark::State& state) {
  kelo::sqlite::Database main;
  Check(main.OpenKeyed(TheMaster().file().string(), kKey).ok(), "open");
  kelo::sqlite::Database memory;
  Check(memory.Open(":memory:"), "memory");
  for (auto _ : state) {
    const TaskOutcome copied = CopyTempTable(main, memory, "tblInstruments");
    Check(copied.ok, copied.failure.c_str());
  }
  CheckCopied(memory);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TimerCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The command line's script of the copy, left beside the file.
std::filesystem::path CopyScript() {
  const std::filesystem::path script = TheMaster().file().string() + ".copy";
  std::ofstream(script) << "PRAGMA key = '" << kKey << "';\n"
                        << "ATTACH DATABASE ':memory:' AS copy KEY '';\n"
                        << "CREATE TABLE copy.tblInstruments AS SELECT * FROM tblInstruments WHERE 0;\n"
                        << "BEGIN; INSERT INTO copy.tblInstruments SELECT * FROM main.tblInstruments; COMMIT;\n";
  return script;
}

void BM_CommandLineInsertSelect(benchmark::State& state) {
  const std::filesystem::path script = CopyScript();
  const std::string command = ShellCommand(TheMaster().file(), script);
  for (auto _ : state) Check(kelo::sys::testing::RunCommand(command).status == 0, "sqlcipher copy");
  std::filesystem::remove(script);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CommandLineInsertSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn in each iteration, so that both see the same load.
void BM_TimerCopyBesideCommandLine(benchmark::State& state) {
  kelo::sqlite::Database main;
  Check(main.OpenKeyed(TheMaster().file().string(), kKey).ok(), "open");
  kelo::sqlite::Database memory;
  Check(memory.Open(":memory:"), "memory");
  const std::filesystem::path script = CopyScript();
  const std::string command = ShellCommand(TheMaster().file(), script);
  kelo::bench::LabelPair(state, "sqlcipher command line INSERT ... SELECT",
                         "wall clock; ours on open connections, the command line through a shell, its start and key"
                         " derivation included");
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds, [&] { return CopyTempTable(main, memory, "tblInstruments").ok; },
      [&] { return kelo::sys::testing::RunCommand(command).status == 0; });
  std::filesystem::remove(script);
  CheckCopied(memory);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TimerCopyBesideCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelo::orlan

KELO_BENCH_MAIN();
