// The expiry warning's two lists over 100,000 instruments of a keyed
// MastData.db (the controller's schema), as the program reads them at every
// start-up, beside the `sqlcipher` command line running the same two
// queries with the same window in the same run. The command line's time
// includes its start and key derivation; the program's connection is opened
// once. Wall-clock times, since the command line works in a process of its
// own. "ExpiryListsBesideCommandLine" runs the two in turn and gives the
// command line's time over ours. Goal: within twice the command line's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "programs/orlan/warnings/expiry_query.h"
#include "bench/command_line_peer.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan::warnings {
namespace {

constexpr char kKey[] = "8070605040302010";
constexpr int kInstrumentRows = 100000;
// Every tenth on the shelf expires within the window, every tenth has expired.
const ExpiryWindow kWindow{"2026-02-27 10:00:00", "2026-03-07 10:00:00"};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_orlan_expiry: %s failed\n", what);
    std::exit(1);
  }
}

struct Master {
  kelo::sys::testing::TempFolder folder{"bench_orlan_expiry"};
  std::filesystem::path file() const { return folder.path() / "MastData.db"; }
};

void Fill(const Master& made) {
  kelo::sqlite::Database db;
  Check(db.OpenKeyed(made.file().string(), kKey).ok(), "open");
  Check(kelo::controller::data::ApplySchema(db, "MastData.db").ok(), "schema");
  Check(db.Run("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kInstrumentRows) +
                 ") INSERT INTO tblInstruments (InstrID, InstrName, InstrScanID, InstrIsDeleted, fkInstrExtStatID,"
                 " InstrHasParent, InstrIsContainer, fkInstrStatID, InstrNoSterilising, InstrExpiryDate)"
                 " SELECT i, 'Scissors ' || i, 'K' || i, i % 50 = 0, 0, i % 7 = 0, i % 11 = 0, 1 + i % 3, i % 2,"
                 " datetime('2026-02-27 10:00:00', ((i % 10) - 2) || ' days') FROM n; COMMIT;")
              .ok(),
        "rows");
}

const Master& TheMaster() {
  static const Master master;
  static const bool filled = (Fill(master), true);
  benchmark::DoNotOptimize(filled);
  return master;
}

void BM_ExpiryLists(benchmark::State& state) {
  kelo::sqlite::Database db;
  Check(db.OpenKeyed(TheMaster().file().string(), kKey).ok(), "open");
  std::size_t rows = 0;
  for (auto _ : state) {
    const ExpiryLists lists = LoadExpiryLists(&db, kWindow, {});
    rows = lists.expiring.size() + lists.expired.size();
    Check(rows > 0, "rows listed");
    benchmark::DoNotOptimize(lists.expiring.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ExpiryLists)->Unit(benchmark::kMillisecond)->UseRealTime();

// The command line's run of the same two queries, its start and key
// derivation included.
std::string CommandLine() {
  const std::string shelf =
      " FROM tblInstruments WHERE InstrIsDeleted = 0 AND fkInstrExtStatID = 0"
      " AND (InstrHasParent = 0 OR InstrIsContainer = 1)"
      " AND (fkInstrStatID = 3 OR (fkInstrStatID = 2 AND InstrNoSterilising = 1))";
  const std::filesystem::path script = TheMaster().file().string() + ".script";
  std::ofstream(script) << "PRAGMA key = '" << kKey << "';\n"
                        << "SELECT *" << shelf << " AND datetime(InstrExpiryDate) BETWEEN datetime('" << kWindow.now
                        << "') AND datetime('" << kWindow.limit << "') ORDER BY InstrName ASC;\n"
                        << "SELECT *" << shelf << " AND datetime(InstrExpiryDate) < datetime('" << kWindow.now
                        << "') ORDER BY InstrName ASC;\n";
  return "sqlcipher -batch " + kelo::sys::testing::Quoted(TheMaster().file().string()) + " < " +
         kelo::sys::testing::Quoted(script.string()) + " > /dev/null";
}

void BM_CommandLineExpiryLists(benchmark::State& state) {
  const std::string command = CommandLine();
  for (auto _ : state) Check(kelo::sys::testing::RunCommand(command).status == 0, "sqlcipher");
}
BENCHMARK(BM_CommandLineExpiryLists)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExpiryListsBesideCommandLine(benchmark::State& state) {
  kelo::sqlite::Database db;
  Check(db.OpenKeyed(TheMaster().file().string(), kKey).ok(), "open");
  kelo::bench::RunBesideCommandLine(state, CommandLine(), [&] {
    const ExpiryLists lists = LoadExpiryLists(&db, kWindow, {});
    return !lists.expiring.empty() || !lists.expired.empty();
  });
}
BENCHMARK(BM_ExpiryListsBesideCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelo::orlan::warnings

KELO_BENCH_MAIN();
