// A pack job of 200 labels printed: from the label table to the last byte
// in the queue's file of a scheduler of the benchmark's own, beside `lp -o
// raw` sending the same bytes to the same scheduler in the same run. The
// goal is the whole job in under 2 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_line.h"
#include "programs/kelolabel/core/label_table.h"
#include "programs/kelolabel/program/label_print.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/ui/testing/wx_session.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 200;

// Passes the outcome of the wx start from main to the benchmark, whose signature has room for
// nothing but the state. It reads false until main sets it, which must happen before the
// benchmarks run.
bool& HaveDisplay() {
  static bool started = false;
  return started;
}

// CreateLabelTable answers with an empty text on success, so anything in it ends the set-up. All
// 200 rows go in as one INSERT, with a comma before each row but the first.
bool FillPackJob(const kelo::sqlite::Database& database) {
  if (!kelo::label::CreateLabelTable(database, kelo::label::LabelMode::kPack).empty()) return false;
  std::string insert = "INSERT INTO OrlanData(User, ExpDays, Count, PackDate, BarCode, MedProdName) VALUES ";
  for (int row = 0; row < kRows; ++row)
    insert += std::string(row == 0 ? "" : ", ") + "('Roe', 180, 1, '2024-03-01', '35000047110000081549', 'Set " +
              std::to_string(row) + "')";
  return database.Execute(insert);
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_PackJobOf200LabelsToTheQueuesFile(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display for wx");
    return;
  }
  kelo::label::testing::PrivateCups cups;
  kelo::sqlite::Database database;
  // The order matters: the queues need a running scheduler, and the table needs an open database.
  // Each side gets a queue of its own, so that its bytes can be counted apart from the other's.
  if (!cups.running() || !cups.AddQueue("Ours") || !cups.AddQueue("Peer") || !database.Open(":memory:") ||
      !FillPackJob(database)) {
    state.SkipWithError("no scheduler or job table");
    return;
  }
  // The INSERT names no id, so this counts on a fresh table numbering its rows from 1 to kRows.
  std::vector<std::int64_t> ids;
  for (int id = 1; id <= kRows; ++id) ids.push_back(id);
  kelo::label::LabelLook look;
  look.mode = kelo::label::LabelMode::kPack;
  look.settings.printer = "Ours";
  look.settings.bar_code = {kelo::label::kCode128Face, 24, kelo::label::kStyleNormal, kelo::label::kWeightNormal};
  std::size_t ours_total = 0;
  std::size_t peer_total = 0;
  double peer_seconds = 0;
  double ours_seconds = 0;
  std::vector<double> ratios;
  const std::string bytes_file = cups.Output("bytes").string() + ".zpl";
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const kelo::label::PrintRun run = kelo::label::PrintLabels(look, 1, &database, ids, kelo::label::PrintFormat{203, kelo::label::PrinterLanguage::kZpl}, nullptr);
    if (!run.outcome.ok) {
      state.SkipWithError(run.outcome.error.c_str());
      break;
    }
    // The wait is for the sum of all runs so far, not for this job's size: with jobs of 50,000
    // bytes it asks for 50,000, then 100,000, then 150,000.
    ours_total += run.bytes.size();
    cups.Received("Ours", ours_total);
    const double ours_run = Seconds(start);
    state.SetIterationTime(ours_run);
    // Written between the two timings, so neither side is charged for it. The temporary stream
    // closes at the end of the statement, which puts the bytes in the file before lp reads them.
    std::ofstream(bytes_file, std::ios::binary) << run.bytes;
    const Clock::time_point peer_start = Clock::now();
    if (cups.Tool("lp -d Peer -o raw '" + bytes_file + "' >/dev/null") != 0) {
      state.SkipWithError("lp refused the job");
      break;
    }
    peer_total += run.bytes.size();
    cups.Received("Peer", peer_total);
    const double peer_run = Seconds(peer_start);
    peer_seconds += peer_run;
    ours_seconds += ours_run;
    if (ours_run > 0) ratios.push_back(peer_run / ours_run);
  }
  state.counters["peer_ms"] = state.iterations() ? 1e3 * peer_seconds / static_cast<double>(state.iterations()) : 0;
  // Peer time over ours, so above 1 means ours was faster: 0.9 s against 0.6 s gives 1.5. This one
  // is taken over the summed times, while the spread comes from the ratio of each run.
  state.counters["ratio"] = ours_seconds > 0 ? peer_seconds / ours_seconds : 0;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "lp -o raw",
                         "wall clock to the last byte in the queue's file; ours from the label table in this process,"
                         " lp through a shell with its start, from bytes already made");
  state.SetItemsProcessed(state.iterations() * kRows);
}
// With manual time only what SetIterationTime was given counts, which keeps the peer's half of
// each iteration out of the reported time.
BENCHMARK(BM_PackJobOf200LabelsToTheQueuesFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Read before Initialize, which takes the flags it knows out of argv.
  const kelo::bench::RatioReport report = kelo::bench::RatioReportOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kelo::ui::testing::CWxSession session;
  HaveDisplay() = session.Start();
  kelo::bench::RunWithRatioLines(report);
  session.End();
  benchmark::Shutdown();
  return 0;
}
