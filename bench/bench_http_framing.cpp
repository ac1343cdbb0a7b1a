// The HTTP framing over answers that arrive in network-sized reads: a body
// with Content-Length and a chunked one, from 64 KiB to the 64 MiB cap, and
// the CPU time per byte of each ("s/byte"). The input is one buffer over all
// answers, as a protocol state holds it for a device polled again and again
// on one connection. A chunked body is handed on chunk by chunk, so the
// input holds one read. A Content-Length body is handed on whole, never a
// part of one that is cut short, so the input holds the body until its last
// byte: room for it is reserved once its length is known (room of megabytes
// on large pages), and the storage stays from one answer to the next, so no
// answer pays for fresh pages or doubling steps. Goal: flat within 1.5 times
// from 64 KiB to 64 MiB. Holding the body means writing it once into memory,
// and once it outgrows the caches that write alone costs more per byte: the
// peer "BM_ContentLengthBesideHeldCopy" copies the same reads into storage
// held for the whole answer (on large pages too), timed in turn with ours;
// its "ratio" is the peer's CPU time over ours (1 means the framing costs no
// more than the copy). "BM_ContentLengthGrowth" gives the goal's own
// measure, the growth of the time per byte from 64 KiB to 64 MiB, for
// ours and for that copy side by side.
//
//   bench_http_framing --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "platform/atl/ccomvariant.h"
#include "protocols/http/frame_http.h"

using kelo::protocols::CBuffer;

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

// Reads of a few periods, so that any read starts at its place in a period.
std::string WindowOf(const Answer& answer) {
  std::string window;
  while (window.size() < answer.period.size() + kRead) window += answer.period;
  return window;
}

size_t SizeOf(const Answer& answer) { return answer.head.size() + answer.body + answer.tail.size(); }

// Hands read by read to give, the header block, the body, then the end,
// while give answers true (more is awaited).
template <typename Give>
void ForEachRead(const Answer& answer, const std::string& window, Give&& give) {
  if (!give(answer.head.data(), answer.head.size())) return;
  for (size_t at = 0; at < answer.body; at += kRead)
    if (!give(window.data() + at % answer.period.size(), std::min(kRead, answer.body - at))) return;
  if (!answer.tail.empty()) give(answer.tail.data(), answer.tail.size());
}

// One answer through the framing; true when all of its body was handed on.
bool FrameOnce(CBuffer& input, const Answer& answer, const std::string& window) {
  CCountingFrame frame;
  CComVariant request;
  frame.BuildRequest(&request);
  int result = kelo::http::kAnswerPending;
  ForEachRead(answer, window, [&](const char* bytes, size_t count) {
    input.Append(bytes, static_cast<ULONG>(count));
    // As a transport does: calls without new bytes while the frame moves on.
    for (ULONG before = ~0u; result == kelo::http::kAnswerPending && before != input.GetLength();) {
      before = input.GetLength();
      result = frame.ParseAnswer(input, nullptr);
    }
    return result == kelo::http::kAnswerPending;
  });
  while (result == kelo::http::kAnswerPending) result = frame.ParseAnswer(input, nullptr);
  benchmark::DoNotOptimize(frame.bytes);
  return result == kelo::http::kAnswerComplete;
}

void SetPerByte(benchmark::State& state, const Answer& answer) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(answer)));
  state.counters["s/byte"] = benchmark::Counter(static_cast<double>(SizeOf(answer)),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void Feed(benchmark::State& state, const Answer& answer) {
  const std::string window = WindowOf(answer);
  CBuffer input;
  for (auto _ : state)
    if (!FrameOnce(input, answer, window)) state.SkipWithError("answer not framed");
  SetPerByte(state, answer);
}

Answer LengthAnswer(size_t body) {
  return {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n", "x", body, ""};
}

void BM_ContentLengthBody(benchmark::State& state) { Feed(state, LengthAnswer(static_cast<size_t>(state.range(0)))); }
BENCHMARK(BM_ContentLengthBody)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

// Storage for the peer's copy on the same large pages that the framing
// asks for a body's room, so that the two write into memory backed alike.
struct FreeStorage {
  void operator()(char* storage) const { std::free(storage); }
};
std::unique_ptr<char, FreeStorage> LargePageStorage(size_t size) {
  constexpr size_t kLargePage = size_t{2} << 20;
  const size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
  std::unique_ptr<char, FreeStorage> storage(static_cast<char*>(std::aligned_alloc(kLargePage, rounded)));
  if (storage) static_cast<void>(::madvise(storage.get(), rounded, MADV_HUGEPAGE));
  return storage;
}

// The peer: the same reads copied into storage held for the whole answer,
// the least that a framing handing a body on only whole must do. Its time
// per byte grows too, once the answer outgrows the caches.
class HeldCopy {
 public:
  explicit HeldCopy(const Answer& answer)
      : answer_(answer), window_(WindowOf(answer)), held_(LargePageStorage(SizeOf(answer))) {}
  bool ok() const { return static_cast<bool>(held_); }
  bool Run() {
    size_t at = 0;
    ForEachRead(answer_, window_, [&](const char* bytes, size_t count) {
      std::memcpy(held_.get() + at, bytes, count);
      at += count;
      return true;
    });
    benchmark::DoNotOptimize(held_.get());
    return at == SizeOf(answer_);
  }

 private:
  const Answer& answer_;
  std::string window_;
  std::unique_ptr<char, FreeStorage> held_;
};

void BM_ContentLengthBesideHeldCopy(benchmark::State& state) {
  const Answer answer = LengthAnswer(static_cast<size_t>(state.range(0)));
  const std::string window = WindowOf(answer);
  CBuffer input;
  HeldCopy copy(answer);
  if (!copy.ok()) {
    state.SkipWithError("no storage for the copy");
    return;
  }
  // Both sides start from storage already in use, as on a device polled
  // again and again: the peer's is written once here, ours by one answer.
  if (!FrameOnce(input, answer, window) || !copy.Run()) state.SkipWithError("answer not framed");
  kelo::bench::LabelPair(state, "a copy into held storage", "thread CPU, in this process");
  kelo::bench::RunPaired(state, [&] { return FrameOnce(input, answer, window); }, [&] { return copy.Run(); });
  SetPerByte(state, answer);
}
BENCHMARK(BM_ContentLengthBesideHeldCopy)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

// The goal itself: the time per byte of a 64 MiB body over that of a 64 KiB
// one ("growth", 1 is flat), ours and the held copy's, in alternating
// trials of the same bytes at each size (thread CPU time); min and median
// over the trials.
void BM_ContentLengthGrowth(benchmark::State& state) {
  constexpr size_t kSmall = 64 << 10, kLarge = 64 << 20;
  constexpr int kTrials = 9;
  const Answer small = LengthAnswer(kSmall), large = LengthAnswer(kLarge);
  const std::string small_window = WindowOf(small), large_window = WindowOf(large);
  CBuffer small_input, large_input;
  HeldCopy small_copy(small), large_copy(large);
  if (!small_copy.ok() || !large_copy.ok()) {
    state.SkipWithError("no storage for the copy");
    return;
  }
  // Seconds per byte of `runs` answers of one size.
  auto per_byte = [](const Answer& answer, int runs, auto&& once) {
    const double start = kelo::bench::ThreadCpuSeconds();
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) ok = once();
    const double seconds = kelo::bench::ThreadCpuSeconds() - start;
    return ok ? seconds / (static_cast<double>(runs) * static_cast<double>(SizeOf(answer))) : -1.0;
  };
  constexpr int kSmallRuns = static_cast<int>(kLarge / kSmall);
  std::vector<double> ours, peer;
  for (auto _ : state) {
    // Storage already in use on both sides, as in the paired case.
    if (!FrameOnce(small_input, small, small_window) || !FrameOnce(large_input, large, large_window)) {
      state.SkipWithError("answer not framed");
      return;
    }
    for (int trial = 0; trial < kTrials; ++trial) {
      const double ours_small =
          per_byte(small, kSmallRuns, [&] { return FrameOnce(small_input, small, small_window); });
      const double ours_large = per_byte(large, 1, [&] { return FrameOnce(large_input, large, large_window); });
      const double peer_small = per_byte(small, kSmallRuns, [&] { return small_copy.Run(); });
      const double peer_large = per_byte(large, 1, [&] { return large_copy.Run(); });
      if (ours_small <= 0 || ours_large <= 0 || peer_small <= 0 || peer_large <= 0) {
        state.SkipWithError("answer not framed");
        return;
      }
      ours.push_back(ours_large / ours_small);
      peer.push_back(peer_large / peer_small);
    }
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  state.counters["growth_min"] = *std::min_element(ours.begin(), ours.end());
  state.counters["growth_median"] = median(ours);
  state.counters["peer_growth_min"] = *std::min_element(peer.begin(), peer.end());
  state.counters["peer_growth_median"] = median(peer);
}
BENCHMARK(BM_ContentLengthGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChunkedBody(benchmark::State& state) {
  std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
  Feed(state, {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk,
               static_cast<size_t>(state.range(0) / 1024) * chunk.size(), "0\r\n\r\n"});
}
BENCHMARK(BM_ChunkedBody)->RangeMultiplier(8)->Range(64 << 10, 64 << 20);

}  // namespace

KELO_BENCH_MAIN();
