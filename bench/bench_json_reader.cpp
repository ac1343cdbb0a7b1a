// Throughput of the JSON streaming reader over generated device replies of
// 1 MB and 10 MB, in the same run as RapidJSON's SAX reader doing the same
// work: every key, string, number and literal handed to a handler as text
// (RapidJSON with its numbers-as-strings flag, so that neither side
// converts numbers). The time per byte should stay flat from 1 MB to 10 MB.
// Run pinned to one core (taskset -c 2 bench_json_reader) so that the
// figures compare.
#include <benchmark/benchmark.h>

#include <rapidjson/reader.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/paired_timing.h"
#include "parsers/json/json_listener.h"
#include "parsers/json/json_streaming_parser.h"

namespace {

using kelo::parsers::json::JsonListener;
using kelo::parsers::json::JsonStreamingParser;
using kelo::parsers::json::JsonValueKind;

// A reply as the web-interface devices send them: a status block and an
// array of sample objects with times, readings, stage names, flags and
// escapes, until the body holds `bytes`.
std::string Body(std::size_t bytes) {
  std::string out = R"({"DataCyclesBasicLastcycle":{"device":{"serial":"VV-0042","firmware":"3.1.7"},"samples":[)";
  out.reserve(bytes + 256);
  char item[256];
  for (unsigned n = 0; out.size() < bytes; ++n) {
    int length = std::snprintf(item, sizeof item,
                               R"(%s{"timeStamp":"2021-03-04T05:%02u:%02u.890Z","temperature":%u.%u,)"
                               R"("pressure":-%u.%02ue-1,"stage":"St\u00e9rilisation \"%u\"","valid":%s,"note":null})",
                               n == 0 ? "" : ",", (n / 60) % 60, n % 60, 100 + n % 40, n % 10, n % 3, n % 100,
                               n % 7, n % 5 == 0 ? "false" : "true");
    out.append(item, static_cast<std::size_t>(length));
  }
  out += "]}}";
  return out;
}

const std::string& BodyOf(std::int64_t megabytes) {
  static const std::string one = Body(1u << 20);
  static const std::string ten = Body(10u << 20);
  return megabytes == 1 ? one : ten;
}

// Counts what it is handed, so that nothing is optimised away.
class CCountingListener : public JsonListener {
 public:
  void Whitespace(char) override {}
  void StartDocument() override {}
  void Key(std::string_view text) override { bytes += text.size(); }
  void Value(std::string_view text, JsonValueKind) override {
    bytes += text.size();
    ++values;
  }
  void EndArray() override {}
  void EndObject() override {}
  void EndDocument() override { ++documents; }
  void StartArray() override {}
  void StartObject() override {}
  void Error(std::string_view) override { ++errors; }

  std::uint64_t bytes = 0;
  std::uint64_t values = 0;
  std::uint64_t documents = 0;
  std::uint64_t errors = 0;
};

struct CCountingHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CCountingHandler> {
  bool Default() { return true; }
  bool Null() { return Scalar(4); }
  bool Bool(bool) { return Scalar(4); }
  bool RawNumber(const char*, rapidjson::SizeType length, bool) { return Scalar(length); }
  bool String(const char*, rapidjson::SizeType length, bool) { return Scalar(length); }
  bool Key(const char*, rapidjson::SizeType length, bool) {
    bytes += length;
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return true; }
  bool Scalar(std::uint64_t length) {
    bytes += length;
    ++values;
    return true;
  }

  std::uint64_t bytes = 0;
  std::uint64_t values = 0;
};

void BM_JsonStreamingReader(benchmark::State& state) {
  const std::string& body = BodyOf(state.range(0));
  CCountingListener listener;
  JsonStreamingParser reader;
  reader.SetListener(&listener);
  for (auto _ : state) {
    reader.Reset();
    reader.Parse(body);
    benchmark::DoNotOptimize(listener.bytes);
  }
  if (listener.errors != 0 || listener.documents != static_cast<std::uint64_t>(state.iterations())) {
    state.SkipWithError("the body did not read as one clean document");
  }
  state.counters["values"] = static_cast<double>(listener.values / state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(body.size()) * state.iterations());
}
BENCHMARK(BM_JsonStreamingReader)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_RapidJsonSax(benchmark::State& state) {
  const std::string& body = BodyOf(state.range(0));
  CCountingHandler handler;
  for (auto _ : state) {
    rapidjson::Reader reader;
    rapidjson::StringStream stream(body.c_str());
    if (!reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, handler)) {
      state.SkipWithError("RapidJSON refused the body");
      break;
    }
    benchmark::DoNotOptimize(handler.bytes);
  }
  state.counters["values"] = static_cast<double>(handler.values / (state.iterations() ? state.iterations() : 1));
  state.SetBytesProcessed(static_cast<std::int64_t>(body.size()) * state.iterations());
}
BENCHMARK(BM_RapidJsonSax)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Both readers in turn over the same body in each iteration, so that both
// see the same load; each must read it as one clean document.
void BM_JsonStreamingReaderBesideRapidJson(benchmark::State& state) {
  const std::string& body = BodyOf(state.range(0));
  CCountingListener listener;
  JsonStreamingParser reader;
  reader.SetListener(&listener);
  CCountingHandler handler;
  kelo::bench::LabelPair(state, "RapidJSON SAX reader", "thread CPU, in this process");
  kelo::bench::RunPaired(
      state,
      [&] {
        const std::uint64_t errors = listener.errors;
        const std::uint64_t documents = listener.documents;
        reader.Reset();
        reader.Parse(body);
        benchmark::DoNotOptimize(listener.bytes);
        return listener.errors == errors && listener.documents == documents + 1;
      },
      [&] {
        rapidjson::Reader peer;
        rapidjson::StringStream stream(body.c_str());
        const bool read = static_cast<bool>(peer.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, handler));
        benchmark::DoNotOptimize(handler.bytes);
        return read;
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(body.size()) * state.iterations());
}
BENCHMARK(BM_JsonStreamingReaderBesideRapidJson)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

KELO_BENCH_MAIN();
