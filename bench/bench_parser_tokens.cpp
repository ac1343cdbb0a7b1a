// Throughput of the parser's line cutting and expression table over a long
// generated printout, beside grep -c -P with the same expressions on the
// same file (run once per benchmark, reported as grep_MBps).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/token_assembly_regex.h"

namespace {

const char* const kPatterns[] = {
    "^Program\\s*:\\s*(.+)$",
    "^Cycle\\s+No\\.?\\s*(\\d+)",
    "^(\\d{2}):(\\d{2}):(\\d{2})\\s+(\\d+[.,]\\d)\\s*\\xB0C\\s+(\\d+[.,]\\d+)\\s*bar",
    "^Stage\\s+(\\w+)",
    "^Result\\s*:\\s*(OK|FAILED)",
    "^(\\d{2})\\.(\\d{2})\\.(\\d{4})\\s+(\\d{2}):(\\d{2})",
};

class CBenchAssembly : public CTokenAssemblyRegEx {
 public:
  CBenchAssembly() {
    int id = 1;
    for (const char* pattern : kPatterns) AddExpression(pattern, id++);
  }
  void OnMatch(const char* text, int id, int group) override {
    if (group == 1) EmitText(id == 2 ? tvkCycleCounter : tvkText, text, 0x409);
  }
};

// The parts of the cost: lines cut and dropped; lines matched by a handler
// that builds nothing (every matched line still yields its seen token).
class CCutOnly : public CTokenAssemblyLine {
 public:
  CTokenPtr MatchLine(const char*, unsigned) override { return {}; }
};
class CEmptyHandler : public CBenchAssembly {
 public:
  void OnMatch(const char*, int, int) override {}
};

const std::string& Printout() {
  static const std::string text = [] {
    std::string out;
    out.reserve(10u << 20);
    unsigned n = 0;
    char line[160];
    while (out.size() < (10u << 20)) {
      int cycle = static_cast<int>(n / 400);
      int k = static_cast<int>(n % 400);
      if (k == 0) {
        std::snprintf(line, sizeof(line), "Cycle No. %d\r\nProgram : 134\xB0" "C Universal\r\n12.03.2024 08:%02d\r\n",
                      cycle, cycle % 60);
      } else if (k % 50 == 0) {
        std::snprintf(line, sizeof(line), "Stage Phase%d\r\n--------------------------------\r\n", k / 50);
      } else if (k == 399) {
        std::snprintf(line, sizeof(line), "Result : OK\r\nOperator ..........  Signature ..........\r\n");
      } else {
        std::snprintf(line, sizeof(line), "%02d:%02d:%02d  %d.%d \xB0" "C  %d.%03d bar\r\n", (k / 3600) % 24,
                      (k / 60) % 60, k % 60, 100 + k % 35, k % 10, 1 + k % 2, (k * 37) % 1000);
      }
      out += line;
      ++n;
    }
    return out;
  }();
  return text;
}

std::string WritePrintout() {
  std::string path = "/tmp/kelo_bench_parser_tokens.txt";
  std::ofstream(path, std::ios::binary) << Printout();
  return path;
}

// MB/s of grep -c -P with every expression on the file (one run).
double GrepMegabytesPerSecond(const std::string& path) {
  // grep -P takes one expression: the table as one alternation.
  std::string alternation;
  for (const char* pattern : kPatterns) {
    std::string p(pattern);
    // grep sees the file's raw bytes: the degree sign as its byte, CR kept
    // before the line's end.
    std::string fixed;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (p[i] == '$') fixed += "\\r?$";
      else fixed += p[i];
    }
    alternation += (alternation.empty() ? "(?:" : "|(?:") + fixed + ")";
  }
  std::string command = "LC_ALL=C grep -c -P '" + alternation + "' " + path + " > /dev/null";
  auto start = std::chrono::steady_clock::now();
  int rc = std::system(command.c_str());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (rc != 0 || seconds <= 0) return 0;
  return static_cast<double>(Printout().size()) / (1 << 20) / seconds;
}

void Drain(CParseData* data) {
  while (data->NextToken(nullptr)) {
  }
}

void BM_LineAndRegexAssembly(benchmark::State& state) {
  const std::string& text = Printout();
  double grep = GrepMegabytesPerSecond(WritePrintout());
  for (auto _ : state) {
    CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new CBenchAssembly, nullptr));
    for (std::size_t done = 0; done < text.size(); done += 65536) {
      std::size_t n = std::min<std::size_t>(65536, text.size() - done);
      data->Append(reinterpret_cast<const BYTE*>(text.data() + done), static_cast<unsigned>(n));
      Drain(data.Get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["grep_MBps"] = grep;
}
BENCHMARK(BM_LineAndRegexAssembly)->Unit(benchmark::kMillisecond);

void BM_FiltersLineAndRegexAssembly(benchmark::State& state) {
  const std::string& text = Printout();
  for (auto _ : state) {
    auto* utf8 = new CParseFilterUtf8Ext2();
    auto* tab = new CParseFilterChange('\t', ' ', utf8);
    CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new CBenchAssembly, new CParseFilterCtrl(1, tab)));
    for (std::size_t done = 0; done < text.size(); done += 65536) {
      std::size_t n = std::min<std::size_t>(65536, text.size() - done);
      data->Append(reinterpret_cast<const BYTE*>(text.data() + done), static_cast<unsigned>(n));
      Drain(data.Get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FiltersLineAndRegexAssembly)->Unit(benchmark::kMillisecond);

template <class A>
void BM_Part(benchmark::State& state) {
  const std::string& text = Printout();
  for (auto _ : state) {
    CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new A, nullptr));
    for (std::size_t done = 0; done < text.size(); done += 65536) {
      std::size_t n = std::min<std::size_t>(65536, text.size() - done);
      data->Append(reinterpret_cast<const BYTE*>(text.data() + done), static_cast<unsigned>(n));
      Drain(data.Get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK_TEMPLATE(BM_Part, CCutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Part, CEmptyHandler)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
