// The HTTP framing over answers that arrive in network-sized reads: a body
// with Content-Length and a chunked one, from 64 KiB to the 64 MiB cap, and
// the CPU time per byte of each ("s/byte"). A chunked body is handed on
// chunk by chunk, so the input holds one read and the time per byte stays
// flat. A Content-Length body is handed on whole, never a part of one that
// is cut short, so the input holds the body until its last byte: its time
// per byte grows with the answer, by the page faults of fresh memory for
// the body (the input grows in doubling steps), not by any copy that
// repeats per read. Goal: flat within 1.5 times from 64 KiB to 64 MiB.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "protocols/http/frame_http.h"

namespace {

class CCountingFrame : public kelo::http::CFrameHttp {
 public:
  std::string GetMethod() override { return "GET"; }
  void OnContent(CBuffer&, VARIANT*, LONG count) override { bytes += static_cast<size_t>(count); }
  size_t bytes = 0;
};

constexpr size_t kRead = 1460;

void Feed(benchmark::State& state, const std::string& answer) {
  for (auto _ : state) {
    CCountingFrame frame;
    CComVariant request;
    frame.BuildRequest(&request);
    CBuffer input;
    int result = kelo::http::kAnswerPending;
    for (size_t at = 0; at < answer.size() && result == kelo::http::kAnswerPending; at += kRead) {
      input.Append(answer.data() + at, static_cast<ULONG>(std::min(kRead, answer.size() - at)));
      // As a transport does: calls without new bytes while the frame moves on.
      for (ULONG before = ~0u; result == kelo::http::kAnswerPending && before != input.GetLength();) {
        before = input.GetLength();
        result = frame.ParseAnswer(input, nullptr);
      }
    }
    while (result == kelo::http::kAnswerPending) result = frame.ParseAnswer(input, nullptr);
    benchmark::DoNotOptimize(frame.bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
  state.counters["s/byte"] = benchmark::Counter(static_cast<double>(answer.size()),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BM_ContentLengthBody(benchmark::State& state) {
  std::string body(static_cast<size_t>(state.range(0)), 'x');
  Feed(state, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}
BENCHMARK(BM_ContentLengthBody)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

void BM_ChunkedBody(benchmark::State& state) {
  std::string answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
  for (int64_t i = 0; i < state.range(0) / 1024; ++i) answer += chunk;
  Feed(state, answer + "0\r\n\r\n");
}
BENCHMARK(BM_ChunkedBody)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

}  // namespace

BENCHMARK_MAIN();
