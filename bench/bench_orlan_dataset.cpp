// The assignment program's datasets beside the `sqlcipher` command line in
// the same run: all 10,000 rows of tblInstruments of a keyed MastData.db
// (the controller's schema) read into typed rows, and the command line
// printing the same rows. The command line's time includes its start and
// its key derivation; the dataset's connection is opened once. Wall-clock
// times, since the command line works in a process of its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "programs/orlan/core/dataset.h"
#include "bench/command_line_peer.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

constexpr char kKey[] = "8070605040302010";
constexpr int kInstrumentRows = 10000;
constexpr char kQuery[] = "SELECT * FROM tblInstruments";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_orlan_dataset: %s failed\n", what);
    std::exit(1);
  }
}

struct Master {
  kelo::sys::testing::TempFolder folder{"bench_orlan_dataset"};
  std::filesystem::path file() const { return folder.path() / "MastData.db"; }
};

void Fill(const Master& made) {
  kelo::sqlite::Database db;
  Check(db.OpenKeyed(made.file().string(), kKey).ok(), "open");
  Check(kelo::controller::data::ApplySchema(db, "MastData.db").ok(), "schema");
  Check(db.Run("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kInstrumentRows) +
                 ") INSERT INTO tblInstruments (InstrID, InstrName, InstrSerial, InstrDurability, InstrScanID,"
                 " InstrExpiryDate) SELECT i, 'Scissors ' || i, 'SN' || i, 500, 'K' || i, '2027-01-01 12:00:00'"
                 " FROM n; COMMIT;")
              .ok(),
        "rows");
}

const Master& TheMaster() {
  static const Master master;
  static const bool filled = (Fill(master), true);
  benchmark::DoNotOptimize(filled);
  return master;
}

bool LoadDataset(kelo::sqlite::Database& db) {
  DbDataset dataset;
  const bool loaded = dataset.Load(&db, kQuery) && dataset.rows().size() == kInstrumentRows;
  benchmark::DoNotOptimize(dataset.rows().data());
  return loaded;
}

void BM_DatasetLoad(benchmark::State& state) {
  kelo::sqlite::Database db;
  Check(db.OpenKeyed(TheMaster().file().string(), kKey).ok(), "open");
  for (auto _ : state) Check(LoadDataset(db), "load");
  state.SetItemsProcessed(state.iterations() * kInstrumentRows);
}
BENCHMARK(BM_DatasetLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string CommandLine() {
  const std::filesystem::path script = TheMaster().file().string() + ".script";
  std::ofstream(script) << "PRAGMA key = '" << kKey << "';\n" << kQuery << ";\n";
  return "sqlcipher -batch " + kelo::sys::testing::Quoted(TheMaster().file().string()) + " < " +
         kelo::sys::testing::Quoted(script.string()) + " > /dev/null";
}

void BM_CommandLineSelect(benchmark::State& state) {
  const std::string command = CommandLine();
  for (auto _ : state) Check(kelo::sys::testing::RunCommand(command).status == 0, "sqlcipher");
  state.SetItemsProcessed(state.iterations() * kInstrumentRows);
}
BENCHMARK(BM_CommandLineSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn in each iteration, so that both see the same load.
void BM_DatasetLoadBesideCommandLine(benchmark::State& state) {
  kelo::sqlite::Database db;
  Check(db.OpenKeyed(TheMaster().file().string(), kKey).ok(), "open");
  kelo::bench::RunBesideCommandLine(state, CommandLine(), [&] { return LoadDataset(db); });
}
BENCHMARK(BM_DatasetLoadBesideCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelo::orlan

KELO_BENCH_MAIN();
