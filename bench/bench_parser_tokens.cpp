// Throughput of the parser's line cutting and expression table over a long
// generated printout, in the same run as a plain program on PCRE2 doing the
// same work: cut the lines, take the first row that matches and copy every
// group of it out (with PCRE2's JIT and without). Run pinned to one core
// (taskset -c 2 bench_parser_tokens) so that the figures compare.
#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/paired_timing.h"
#include "parsers/framework/line_regex.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/token_assembly_regex.h"

using kelo::parsers::CParseDataExt;
using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterChange;
using kelo::parsers::CParseFilterCtrl;
using kelo::parsers::CParseFilterUtf8Ext2;
using kelo::parsers::CTokenAssemblyLine;
using kelo::parsers::CTokenAssemblyRegEx;
using kelo::parsers::CTokenAssemblyRegExView;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkText;

namespace {

using kelo::corelib::CManagedObjectPtr;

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

// The same handler on groups as views into the line: the one group kept is
// copied by its token, the others not at all (the PCRE2 program copies
// every group out, as OnMatch's contract asks).
class CBenchViewAssembly : public CTokenAssemblyRegExView {
 public:
  CBenchViewAssembly() {
    int id = 1;
    for (const char* pattern : kPatterns) AddExpression(pattern, id++);
  }
  void OnGroupView(std::string_view text, int id, int group) override {
    if (group == 1) EmitText(id == 2 ? tvkCycleCounter : tvkText, text.data(), text.size(), 0x409);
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

// The printout as a printer sending UTF-8 gives it: after the UTF-8 filter
// the assembly sees the same text as the plain printout.
const std::string& Utf8Printout() {
  static const std::string text = [] {
    std::string out;
    for (char c : Printout()) {
      if (c == '\xB0') out += '\xC2';
      out += c;
    }
    return out;
  }();
  return text;
}

// The PCRE2 program: the same rows compiled once, the lines cut at CR, LF,
// CR LF or LF CR, the first matching row's groups copied out.
class CPcre2Table {
 public:
  explicit CPcre2Table(bool jit) : jit_(jit) {
    for (const char* pattern : kPatterns) {
      int error = 0;
      PCRE2_SIZE offset = 0;
      pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error,
                                       &offset, nullptr);
      if (code == nullptr) std::abort();
      if (jit_ && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) std::abort();
      codes_.push_back(code);
    }
    match_ = pcre2_match_data_create(32, nullptr);
  }
  ~CPcre2Table() {
    pcre2_match_data_free(match_);
    for (pcre2_code* code : codes_) pcre2_code_free(code);
  }

  // Bytes of groups copied out, so that nothing is optimised away.
  std::size_t Run(const std::string& text) {
    std::size_t copied = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
      const char* line_end = p;
      while (line_end < end && *line_end != '\r' && *line_end != '\n') ++line_end;
      if (line_end == end) break;
      const char* next = line_end + 1;
      if (next < end && (*next == '\r' || *next == '\n') && *next != *line_end) ++next;
      copied += MatchLine(p, static_cast<std::size_t>(line_end - p));
      p = next;
    }
    return copied;
  }

 private:
  std::size_t MatchLine(const char* line, std::size_t length) {
    for (pcre2_code* code : codes_) {
      int rc = jit_ ? pcre2_jit_match(code, reinterpret_cast<PCRE2_SPTR>(line), length, 0, 0, match_, nullptr)
                    : pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(line), length, 0, 0, match_, nullptr);
      if (rc <= 0) continue;
      PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match_);
      std::size_t copied = 0;
      for (int group = rc - 1; group >= 0; --group) {
        PCRE2_SIZE first = ovector[2 * group];
        PCRE2_SIZE last = ovector[2 * group + 1];
        std::size_t n = first == PCRE2_UNSET ? 0 : last - first;
        std::memcpy(group_, line + (first == PCRE2_UNSET ? 0 : first), n);
        group_[n] = '\0';
        copied += n + 1;
      }
      return copied;
    }
    return 0;
  }

  bool jit_;
  std::vector<pcre2_code*> codes_;
  pcre2_match_data* match_ = nullptr;
  char group_[256];
};

void BM_Pcre2(benchmark::State& state) {
  const std::string& text = Printout();
  CPcre2Table table(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(table.Run(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.SetLabel(state.range(0) != 0 ? "JIT" : "interpreter");
}
BENCHMARK(BM_Pcre2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The matcher alone: the lines of the printout's first 64 KiB (what the
// parse data holds at a time, so they are in the cache as when the lines
// were just cut) searched with one row, the quick matcher against PCRE2's
// JIT, the groups left where they lie.
// Each line as where it begins and its length.
using LineSpans = std::vector<std::pair<std::size_t, std::size_t>>;

LineSpans Lines(const std::string& text) {
  LineSpans lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(text.size(), 65536); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    if (i > begin) lines.emplace_back(begin, i - begin);
    begin = i + 1;
  }
  return lines;
}

// The lines one row matches, by either matcher.
std::size_t QuickSearch(kelo::parsers::LineRegex& quick, const std::string& text, const LineSpans& lines,
                        std::vector<int>& slots) {
  std::size_t matched = 0;
  for (const auto& [begin, length] : lines) {
    matched += quick.Search(text.data() + begin, static_cast<unsigned>(length), slots) ==
               kelo::parsers::LineRegex::Result::kMatch;
  }
  return matched;
}

std::size_t Pcre2Search(pcre2_code* code, pcre2_match_data* match, const std::string& text, const LineSpans& lines) {
  std::size_t matched = 0;
  for (const auto& [begin, length] : lines) {
    matched +=
        pcre2_jit_match(code, reinterpret_cast<PCRE2_SPTR>(text.data() + begin), length, 0, 0, match, nullptr) > 0;
  }
  return matched;
}

// One row compiled for PCRE2's JIT, with its match data.
class CPcre2Row {
 public:
  explicit CPcre2Row(const char* pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
    if (code_ == nullptr || pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) != 0) std::abort();
    match_ = pcre2_match_data_create(32, nullptr);
  }
  ~CPcre2Row() {
    pcre2_match_data_free(match_);
    pcre2_code_free(code_);
  }
  CPcre2Row(const CPcre2Row&) = delete;
  CPcre2Row& operator=(const CPcre2Row&) = delete;

  std::size_t Search(const std::string& text, const LineSpans& lines) {
    return Pcre2Search(code_, match_, text, lines);
  }

 private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* match_ = nullptr;
};

void BM_RowSearch(benchmark::State& state) {
  const std::string& text = Printout();
  const auto lines = Lines(text);
  const char* pattern = kPatterns[state.range(0)];
  auto quick = kelo::parsers::LineRegex::Compile(pattern);
  if (!quick) std::abort();
  std::vector<int> slots;
  for (auto _ : state) benchmark::DoNotOptimize(QuickSearch(*quick, text, lines, slots));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_RowSearch)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_Pcre2RowSearch(benchmark::State& state) {
  const std::string& text = Printout();
  const auto lines = Lines(text);
  CPcre2Row row(kPatterns[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(row.Search(text, lines));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_Pcre2RowSearch)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

// Both matchers in turn in each iteration, so that both see the same load;
// both must match the same lines.
void BM_RowSearchBesidePcre2(benchmark::State& state) {
  const std::string& text = Printout();
  const auto lines = Lines(text);
  auto quick = kelo::parsers::LineRegex::Compile(kPatterns[state.range(0)]);
  if (!quick) std::abort();
  CPcre2Row row(kPatterns[state.range(0)]);
  std::vector<int> slots;
  std::size_t ours = 0;
  kelo::bench::LabelPair(state, "PCRE2 JIT", "thread CPU, in this process");
  kelo::bench::RunPaired(
      state, [&] { return (ours = QuickSearch(*quick, text, lines, slots)) > 0; },
      [&] { return row.Search(text, lines) == ours; });
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_RowSearchBesidePcre2)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

// Feeds the text in receptions of 64 KiB, taking the tokens after each;
// answers the number of tokens.
std::size_t Feed(CParseDataExt* data, const std::string& text) {
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < text.size(); done += 65536) {
    std::size_t n = std::min<std::size_t>(65536, text.size() - done);
    data->Append(reinterpret_cast<const BYTE*>(text.data() + done), static_cast<unsigned>(n));
    while (data->NextToken(nullptr)) ++tokens;
  }
  return tokens;
}

// One pass of an assembly over the text; answers the number of tokens.
template <class A>
std::size_t Assemble(const std::string& text, bool filters) {
  CParseFilter* chain = nullptr;
  if (filters) chain = new CParseFilterCtrl(1, new CParseFilterChange('\t', ' ', new CParseFilterUtf8Ext2()));
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new A, chain));
  return Feed(data.Get(), text);
}

// Tokens per pass are shown, so that runs doing different work stand out.
template <class A>
void BM_Assembly(benchmark::State& state, const std::string& text, bool filters) {
  std::size_t tokens = 0;
  for (auto _ : state) tokens = Assemble<A>(text, filters);
  state.counters["tokens"] = static_cast<double>(tokens);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LineAndRegexAssembly(benchmark::State& state) { BM_Assembly<CBenchAssembly>(state, Printout(), false); }
BENCHMARK(BM_LineAndRegexAssembly)->Unit(benchmark::kMillisecond);

// The assembly and the PCRE2 program with its JIT over the same printout in
// turn in each iteration, so that both see the same load.
void BM_LineAndRegexAssemblyBesidePcre2(benchmark::State& state) {
  const std::string& text = Printout();
  CPcre2Table table(true);
  kelo::bench::LabelPair(state, "PCRE2 JIT", "thread CPU, in this process");
  kelo::bench::RunPaired(
      state, [&] { return Assemble<CBenchAssembly>(text, false) > 0; }, [&] { return table.Run(text) > 0; });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LineAndRegexAssemblyBesidePcre2)->Unit(benchmark::kMillisecond);

// The UTF-8 printout through the control, change and UTF-8 filters.
void BM_FiltersLineAndRegexAssembly(benchmark::State& state) {
  BM_Assembly<CBenchAssembly>(state, Utf8Printout(), true);
}
BENCHMARK(BM_FiltersLineAndRegexAssembly)->Unit(benchmark::kMillisecond);

void BM_LineAndRegexAssemblyViews(benchmark::State& state) {
  BM_Assembly<CBenchViewAssembly>(state, Printout(), false);
}
BENCHMARK(BM_LineAndRegexAssemblyViews)->Unit(benchmark::kMillisecond);

template <class A>
void BM_Part(benchmark::State& state) {
  BM_Assembly<A>(state, Printout(), false);
}
BENCHMARK_TEMPLATE(BM_Part, CCutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Part, CEmptyHandler)->Unit(benchmark::kMillisecond);

// The filters' own cost: the UTF-8 printout through them and cut into lines.
void BM_PartFiltersCutOnly(benchmark::State& state) { BM_Assembly<CCutOnly>(state, Utf8Printout(), true); }
BENCHMARK(BM_PartFiltersCutOnly)->Unit(benchmark::kMillisecond);

}  // namespace

KELO_BENCH_MAIN();
