// The Zared XKM parser over a record-table block of 1,000 and 10,000 rows
// (the block of a process before it, so that every row becomes a sample
// set), through PutData on the parser test host, in the same run as
// `jq -c .` over the same bytes. Both are timed by the clock on the wall,
// in turn within each iteration: the peer is a process of its own, and its
// start is part of its time. The counters give one run of each ("ours_ms",
// "peer_ms"), "ratio" (peer time over ours: at least 1 is the goal) and
// "us_per_row" (its growth from 1,000 to 10,000 rows: within 1.2 times).
// Run pinned (taskset -c 2 bench_zared_xkm --benchmark_repetitions=9).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/ratio_line.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "platform/sys/testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Blocks(int rows) {
  std::string out =
      "{\"KeloDataProcessDataBlock\":{\"Id\":5,\"State\":1,\"GraphicData\":true,\"EventItemCount\":4,"
      "\"TimeStart\":\"2024-03-12T09:15:00\",\"Program\":{\"Text\":\"Vario TD\"}}}\n"
      "{\"KeloDataRecordTable\":{\"RecordCountOffset\":0,\"RecordCountLength\":" +
      std::to_string(rows) + ",\"RecordTable\":{";
  char row[256];
  for (int n = 0; n < rows; ++n) {
    const int length =
        std::snprintf(row, sizeof row,
                      "%s\"%d\":{\"TemperatureMain\":%d.%d,\"TemperatureRedundant\":%d.%d,\"A0\":%d,"
                      "\"Conductivity\":%d,\"Pressure\":%d.%d,\"TemperatureTank1\":%d}",
                      n ? "," : "", n, 20 + n % 70, n % 10, 19 + n % 70, (n + 3) % 10, n * 3 % 4000, 40 + n % 9,
                      1 + n % 2, n % 10, 60 + n % 5);
    out.append(row, static_cast<std::size_t>(length));
  }
  out += "}}}\n";
  return out;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void BM_RecordTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string bytes = Blocks(rows);
  kelo::sys::testing::TempFolder folder("kelo_bench_xkm");
  const std::string file = (folder / "blocks.json").string();
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string peer = "jq -c . '" + file + "' > /dev/null";
  double ours = 0;
  std::vector<double> ratios;
  double theirs = 0;
  for (auto _ : state) {
    kelo::parsers::testing::CTestHost host;
    if (host.Attach(kelo::parsers::testing::MakeParser<
                        kelo::parsers::shell::ParserObject<kelo::parsers::zared_xkm::ZaredXkmFamily>>()
                        .Get()) != S_OK) {
      state.SkipWithError("no parser");
      return;
    }
    const auto start = Clock::now();
    const HRESULT fed = host.Feed(bytes);
    const double run = Seconds(start);
    host.Detach();
    const auto middle = Clock::now();
    const int peer_result = std::system(peer.c_str());
    const double peer_run = Seconds(middle);
    if (FAILED(fed) || peer_result != 0) {
      state.SkipWithError(FAILED(fed) ? "ours failed" : "jq failed");
      return;
    }
    ours += run;
    theirs += peer_run;
    if (run > 0) ratios.push_back(peer_run / run);
    state.SetIterationTime(run);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1e3 * ours / runs;
  state.counters["peer_ms"] = 1e3 * theirs / runs;
  state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "jq -c .", "wall clock; ours in this process, jq through a shell, its start included");
  state.counters["us_per_row"] = 1e6 * ours / runs / rows;
}
BENCHMARK(BM_RecordTable)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  return kelo::bench::RunBenchmarksWithRatioLines(argc, argv);
}
