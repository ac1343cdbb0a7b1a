// The one line a benchmark prints for each figure it sets beside a peer, so
// that scripts/bench.sh can gather every pair of a run into one table:
//
//   ratio: <figure> <peer> <min> <median> <how timed>
//
// <figure> and <peer> are single words (spaces become '_'); <min> and
// <median> are the peer's time over ours (above 1 is faster than the peer),
// the minimum and the median over the trials of this run, or "-" where there
// is none; <how timed> is the rest of the line, in plain words. A benchmark
// with no peer prints one line with the peer "none" (KELO_BENCH_MAIN_WITHOUT_PEER).
//
// A benchmark function that sets the counter "ratio" names its peer and how
// it was timed with LabelPair; a program whose main is KELO_BENCH_MAIN()
// prints a line for each such figure after its runs: the minimum and median
// over its repetitions, or with one repetition over the iterations of
// RunPaired ("ratio_min", "ratio_median"), or else the one ratio of the run.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::bench {

inline std::string RatioWord(std::string_view text) {
  std::string word(text);
  std::replace(word.begin(), word.end(), ' ', '_');
  return word.empty() ? "-" : word;
}

inline double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

inline void PrintRatioLine(std::string_view figure, std::string_view peer, double min_ratio, double median_ratio,
                           std::string_view how_timed) {
  std::printf("ratio: %s %s %.3f %.3f %.*s\n", RatioWord(figure).c_str(), RatioWord(peer).c_str(), min_ratio,
              median_ratio, static_cast<int>(how_timed.size()), how_timed.data());
  std::fflush(stdout);
}

// The line of a figure from its trials' ratios (peer time over ours).
inline void PrintRatioLine(std::string_view figure, std::string_view peer, const std::vector<double>& ratios,
                           std::string_view how_timed) {
  if (ratios.empty()) return;
  PrintRatioLine(figure, peer, *std::min_element(ratios.begin(), ratios.end()), MedianOf(ratios), how_timed);
}

inline void PrintNoPeerLine(std::string_view figure, std::string_view how_timed) {
  std::printf("ratio: %s none - - %.*s\n", RatioWord(figure).c_str(), static_cast<int>(how_timed.size()),
              how_timed.data());
  std::fflush(stdout);
}

// The spread of a run's ratios, one an iteration, for its ratio line.
inline void SetRatioSpread(benchmark::State& state, const std::vector<double>& ratios) {
  if (ratios.empty()) return;
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_median"] = MedianOf(ratios);
}

// The counters that hold a run's ratio, peer time over ours.
constexpr const char* kRatioCounters[] = {"ratio", "peer/ours", "cli/ours"};

constexpr std::string_view kPeerMark = "peer: ";
constexpr std::string_view kHowMark = "; timed: ";

inline void LabelPair(benchmark::State& state, std::string_view peer, std::string_view how_timed) {
  state.SetLabel(std::string(kPeerMark) + std::string(peer) + std::string(kHowMark) + std::string(how_timed));
}

// The console's report, keeping each paired figure's ratios for its line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Keep(run);
  }

  void PrintRatioLines() const {
    for (const auto& [name, figure] : figures_) {
      if (figure.ratios.size() > 1) {
        PrintRatioLine(name, figure.peer, figure.ratios,
                       figure.how + ", over " + std::to_string(figure.ratios.size()) + " repetitions");
      } else if (figure.has_spread) {
        PrintRatioLine(name, figure.peer, figure.min, figure.median, figure.how + ", over the iterations of one run");
      } else {
        PrintRatioLine(name, figure.peer, figure.ratios, figure.how + ", one run (its summed times)");
      }
    }
  }

 private:
  struct Figure {
    std::string peer, how;
    std::vector<double> ratios;
    bool has_spread = false;
    double min = 0, median = 0;
  };

  void Keep(const Run& run) {
    if (run.run_type != Run::RT_Iteration || run.error_occurred) return;
    auto ratio = run.counters.end();
    for (const char* name : kRatioCounters) {
      ratio = run.counters.find(name);
      if (ratio != run.counters.end()) break;
    }
    if (ratio == run.counters.end()) return;
    Figure& figure = figures_[FigureName(run.run_name)];
    const std::size_t peer_at = run.report_label.find(kPeerMark);
    const std::size_t how_at = run.report_label.find(kHowMark);
    if (peer_at != std::string::npos && how_at != std::string::npos && how_at > peer_at) {
      figure.peer = run.report_label.substr(peer_at + kPeerMark.size(), how_at - peer_at - kPeerMark.size());
      figure.how = run.report_label.substr(how_at + kHowMark.size());
    } else {
      figure.peer = "unnamed peer";
      figure.how = "not said";
    }
    figure.ratios.push_back(ratio->second.value);
    const auto min = run.counters.find("ratio_min");
    const auto median = run.counters.find("ratio_median");
    figure.has_spread = min != run.counters.end() && median != run.counters.end();
    if (figure.has_spread) {
      figure.min = min->second.value;
      figure.median = median->second.value;
    }
  }

  // The benchmark and its arguments, without how the run was set up
  // (iterations, time kind), which the line's last words tell.
  static std::string FigureName(const benchmark::BenchmarkName& name) {
    std::string figure = name.function_name;
    for (const std::string* part : {&name.args, &name.threads})
      if (!part->empty()) figure += "/" + *part;
    return figure;
  }

  std::map<std::string, Figure> figures_;
};

// How a program reports, read from its arguments before the library takes
// its own out of them: the console's report with the ratio lines, or, for
// another --benchmark_format, the library's own report alone.
struct RatioReport {
  bool console = true;
  int options = benchmark::ConsoleReporter::OO_None;
};

inline RatioReport RatioReportOf(int argc, char** argv) {
  RatioReport report;
  if (::isatty(STDOUT_FILENO)) report.options = benchmark::ConsoleReporter::OO_Color;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument.rfind("--benchmark_format=", 0) == 0 && argument != "--benchmark_format=console") {
      report.console = false;
    }
    if (argument == "--benchmark_counters_tabular=true") report.options |= benchmark::ConsoleReporter::OO_Tabular;
    if (argument == "--benchmark_color=false") report.options &= ~benchmark::ConsoleReporter::OO_Color;
  }
  return report;
}

// Runs the benchmarks the arguments selected, then prints the ratio lines.
inline void RunWithRatioLines(const RatioReport& report) {
  if (!report.console) {
    benchmark::RunSpecifiedBenchmarks();
    return;
  }
  RatioReporter reporter(static_cast<benchmark::ConsoleReporter::OutputOptions>(report.options));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatioLines();
}

inline int RunBenchmarksWithRatioLines(int argc, char** argv) {
  const RatioReport report = RatioReportOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RunWithRatioLines(report);
  benchmark::Shutdown();
  return 0;
}

// Runs the benchmarks of a program that has no peer, then prints its one
// line with the peer "none": why there is none and how its figures are
// timed.
inline int RunBenchmarksWithoutPeer(int argc, char** argv, std::string_view why) {
  const RatioReport report = RatioReportOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (report.console) PrintNoPeerLine("", why);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kelo::bench

#define KELO_BENCH_MAIN() \
  int main(int argc, char** argv) { return kelo::bench::RunBenchmarksWithRatioLines(argc, argv); }
#define KELO_BENCH_MAIN_WITHOUT_PEER(why) \
  int main(int argc, char** argv) { return kelo::bench::RunBenchmarksWithoutPeer(argc, argv, why); }
