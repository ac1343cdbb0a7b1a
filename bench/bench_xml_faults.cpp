// What malformed XML costs the XML lexer: chunks with a fault every few
// bytes against a well-formed 5 MB curve cycle, both fed in the pieces the
// parser framework hands on and in pieces small enough that every fault is
// resumed, and `xmllint --stream` over the well-formed bytes in the same run.
// Each of nine rounds runs them all in turn; minima and medians are over the
// rounds. Printed: the time per byte of the malformed input over that of the
// well-formed (at most 3 is the goal), and the well-formed input's time
// against xmllint's. All figures are wall clock; ours run in this process,
// xmllint is started without a shell, and its start is measured apart on a
// document of one element so that its ratio is given with the start and
// without it. xmllint stops at the first fault of the malformed input, so
// that input has no figure beside it. Run pinned to one core
// (taskset -c 2 bench_xml_faults).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_line.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/token_assembly_xml.h"

using kelo::parsers::CLexerXml;

namespace {

using kelo::corelib::MakeManaged;

constexpr std::size_t kPiece = kelo::parsers::kIntakeChunkBytes;
// Pieces small enough that the resumptions never run out: every fault of
// the malformed input is resumed, the lexer's most work.
constexpr std::size_t kSmallPiece = 512;
constexpr std::size_t kBytes = 5u << 20;
constexpr int kRounds = 9;

// A curve page as one document, so that xmllint reads it to its end.
std::string WellFormed() {
  std::string out = "<?xml version=\"1.0\"?>\n<process_data_graphic><record_table>"
                    "<header><label>T</label><label>A0</label><label>P</label></header>\n";
  char row[160];
  for (unsigned n = 0; out.size() < kBytes; ++n) {
    const int length = std::snprintf(row, sizeof row, "<record><val>%u.%u</val><val>%u</val><val>%u</val></record>\n",
                                     20 + n % 70, n % 10, n % 3000, n % 4);
    out.append(row, static_cast<std::size_t>(length));
  }
  return out + "</record_table></process_data_graphic>\n";
}

// A fault every few bytes: stray markup characters, empty and unknown
// entities, end tags that close nothing, between short elements.
std::string Malformed() {
  static const char* const kFaults[] = {"<<", "&;", "</x>", "<a b>", "&zz;", "<>", "< a>"};
  std::string out;
  for (unsigned n = 0; out.size() < kBytes; ++n) {
    out += kFaults[n % std::size(kFaults)];
    out += "<v>1</v>";
  }
  return out;
}

class CLexerSink : public CLexerXml {
 public:
  CLexerSink() : CLexerXml(0) {}
  unsigned long elements = 0;

 protected:
  bool OnTagOpen(const std::string& /*name*/, const Attributes& /*attributes*/) override {
    ++elements;
    return true;
  }
};

double Min(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

double Median(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

double LexerSeconds(const std::string& bytes, std::size_t piece) {
  auto lexer = MakeManaged<CLexerSink>();
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    lexer->Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
  }
  benchmark::DoNotOptimize(lexer->elements);
  return Seconds(std::chrono::steady_clock::now() - start);
}

extern "C" char** environ;

// xmllint's whole run, its process start included, without a shell between.
double XmllintSeconds(const std::string& path) {
  std::string program = "xmllint", stream = "--stream", noout = "--noout", file = path;
  char* arguments[] = {program.data(), stream.data(), noout.data(), file.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = -1;
  if (::posix_spawnp(&child, "xmllint", &actions, nullptr, arguments, environ) == 0) {
    ::waitpid(child, &status, 0);
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  posix_spawn_file_actions_destroy(&actions);
  return status == 0 ? seconds : -1;
}

std::string WriteTemporary(const std::string& bytes, const char* name) {
  char folder[] = "/tmp/kelo_bench_xml_XXXXXX";
  if (::mkdtemp(folder) == nullptr) return {};
  const std::string path = std::string(folder) + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

void RemoveTemporary(const std::string& path) {
  std::remove(path.c_str());
  ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

void BM_XmlFaultsAgainstWellFormed(benchmark::State& state) {
  const std::string well = WellFormed();
  const std::string bad = Malformed();
  const std::string well_path = WriteTemporary(well, "well.xml");
  const std::string start_path = WriteTemporary("<?xml version=\"1.0\"?>\n<a/>\n", "start.xml");
  std::vector<double> ours_well_runs, ours_bad_runs, ours_well_small_runs, ours_bad_small_runs, peer_well_runs,
      peer_start_runs, ratios_with_start, ratios_without_start;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const double ours_well = LexerSeconds(well, kPiece);
      ours_well_runs.push_back(ours_well);
      ours_bad_runs.push_back(LexerSeconds(bad, kPiece));
      ours_well_small_runs.push_back(LexerSeconds(well, kSmallPiece));
      ours_bad_small_runs.push_back(LexerSeconds(bad, kSmallPiece));
      const double peer_well = XmllintSeconds(well_path);
      const double peer_start = XmllintSeconds(start_path);
      if (peer_well < 0 || peer_start < 0) {
        state.SkipWithError("xmllint did not read the well-formed input");
        break;
      }
      peer_well_runs.push_back(peer_well);
      peer_start_runs.push_back(peer_start);
      ratios_with_start.push_back(peer_well / ours_well);
      ratios_without_start.push_back(std::max(0.0, peer_well - peer_start) / ours_well);
    }
  }
  RemoveTemporary(well_path);
  RemoveTemporary(start_path);
  if (peer_well_runs.empty()) return;
  const double ours_well = Min(ours_well_runs), ours_bad = Min(ours_bad_runs);
  const double ours_well_small = Min(ours_well_small_runs), ours_bad_small = Min(ours_bad_small_runs);
  std::printf("median ms: ours well %.1f, bad %.1f, well small %.1f, bad small %.1f; xmllint well %.1f, start %.1f\n",
              1e3 * Median(ours_well_runs), 1e3 * Median(ours_bad_runs), 1e3 * Median(ours_well_small_runs),
              1e3 * Median(ours_bad_small_runs), 1e3 * Median(peer_well_runs), 1e3 * Median(peer_start_runs));
  const double well_bytes = static_cast<double>(well.size());
  const double bad_bytes = static_cast<double>(bad.size());
  const double per_byte = (ours_bad / bad_bytes) / (ours_well / well_bytes);
  const double per_byte_small = (ours_bad_small / bad_bytes) / (ours_well_small / well_bytes);
  state.counters["ours_well_min_ms"] = 1e3 * ours_well;
  state.counters["ours_bad_min_ms"] = 1e3 * ours_bad;
  state.counters["ours_well_small_min_ms"] = 1e3 * ours_well_small;
  state.counters["ours_bad_small_min_ms"] = 1e3 * ours_bad_small;
  state.counters["xmllint_well_min_ms"] = 1e3 * Min(peer_well_runs);
  state.counters["xmllint_start_min_ms"] = 1e3 * Min(peer_start_runs);
  state.counters["bad_over_well_per_byte_of_min"] = per_byte;
  state.counters["bad_over_well_per_byte_small_of_min"] = per_byte_small;
  std::printf("malformed/well-formed time per byte (of the minima), 64 KiB pieces: %.2f; 512-byte pieces: %.2f"
              " (goal: at most 3)\n",
              per_byte, per_byte_small);
  kelo::bench::PrintRatioLine("well-formed 5 MB", "xmllint --stream", ratios_with_start,
                              "wall clock; ours in this process, xmllint's process start included");
  kelo::bench::PrintRatioLine("well-formed 5 MB, xmllint's start taken off", "xmllint --stream", ratios_without_start,
                              "wall clock; ours in this process, xmllint's run less its run over a one-element"
                              " document");
  kelo::bench::PrintNoPeerLine("malformed 5 MB",
                               "wall clock, in this process; xmllint stops at the first fault, so no peer figure");
}

BENCHMARK(BM_XmlFaultsAgainstWellFormed)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
