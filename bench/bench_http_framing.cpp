// The HTTP framing over answers that arrive in network-sized reads: a body
// with Content-Length and a chunked one, from 64 KiB to the 64 MiB cap, and
// the CPU time per byte of each ("s/byte"). The input is one buffer over
// all answers, as a protocol state holds it for a device polled again and
// again on one connection. A chunked body is handed on chunk by chunk, so
// the input holds one read. A Content-Length body is handed on whole, never
// a part of one that is cut short, so the input holds the body until its
// last byte: room for it is reserved once its length is known, and the
// storage stays from one answer to the next, so no answer pays for fresh
// pages or doubling steps. Goal: flat within 1.5 times from 64 KiB to
// 64 MiB.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// An answer as a transport hands it on: the header block in one read, then
// the body in network-sized reads, then the end. The body repeats a period,
// and its reads come from a window of a few periods: a transport's receive
// buffer is small and in cache, so the time is the framing's and not that
// of reading a 64 MiB source from memory.
struct Answer {
  std::string head;
  std::string period;
  size_t body = 0;
  std::string tail;
};

void Feed(benchmark::State& state, const Answer& answer) {
  std::string window;
  while (window.size() < answer.period.size() + kRead) window += answer.period;
  CBuffer input;
  for (auto _ : state) {
    CCountingFrame frame;
    CComVariant request;
    frame.BuildRequest(&request);
    int result = kelo::http::kAnswerPending;
    auto give = [&](const char* bytes, size_t count) {
      input.Append(bytes, static_cast<ULONG>(count));
      // As a transport does: calls without new bytes while the frame moves on.
      for (ULONG before = ~0u; result == kelo::http::kAnswerPending && before != input.GetLength();) {
        before = input.GetLength();
        result = frame.ParseAnswer(input, nullptr);
      }
    };
    give(answer.head.data(), answer.head.size());
    for (size_t at = 0; at < answer.body && result == kelo::http::kAnswerPending; at += kRead)
      give(window.data() + at % answer.period.size(), std::min(kRead, answer.body - at));
    if (!answer.tail.empty() && result == kelo::http::kAnswerPending) give(answer.tail.data(), answer.tail.size());
    while (result == kelo::http::kAnswerPending) result = frame.ParseAnswer(input, nullptr);
    benchmark::DoNotOptimize(frame.bytes);
  }
  size_t bytes = answer.head.size() + answer.body + answer.tail.size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["s/byte"] = benchmark::Counter(static_cast<double>(bytes),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BM_ContentLengthBody(benchmark::State& state) {
  auto body = static_cast<size_t>(state.range(0));
  Feed(state, {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n", "x", body, ""});
}
BENCHMARK(BM_ContentLengthBody)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

void BM_ChunkedBody(benchmark::State& state) {
  std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
  Feed(state, {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk,
               static_cast<size_t>(state.range(0) / 1024) * chunk.size(), "0\r\n\r\n"});
}
BENCHMARK(BM_ChunkedBody)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

}  // namespace

BENCHMARK_MAIN();
