// Fuzz target of the Java stream reader: the input's first byte chooses the
// chunk size, its second the bounds (the reader's own, or tight ones that
// the mutations reach); the rest is fed in chunks of that size, then whole.
// Caps: memory is the reader's bounds, JavaStreamLimits::max_kept_bytes
// (64 MiB by default) plus the one leaf being read (at most the string and
// block bounds); replays stop at replay_budget events per stream (2^20 by
// default, 2000 tight). Run it with -rss_limit_mb=2048.
// Checks: the events of every stream nest (no close without its open; a
// stream that ends whole leaves none open, one cut short says how many it
// left), every call does bounded work (at most a few events per byte plus
// the replay budget), what the reader keeps stays within its bounds, and
// the events are those of the input fed whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parsers/java_stream/java_stream_reader.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::parsers::java_stream::CJavaStreamReader;
using kelo::parsers::java_stream::JavaStreamEnd;
using kelo::parsers::java_stream::JavaStreamEvent;
using kelo::parsers::java_stream::JavaStreamLimits;
using kelo::parsers::java_stream::JavaStreamListener;
using kelo::parsers::java_stream::kJavaStreamLimits;
using kelo::sys::testing::Require;

// Events a byte can raise without a replay: a leaf's close, its parents'
// closes and the next element's opens are bounded by the nesting.
std::uint64_t EventsPerByte(const JavaStreamLimits& limits) { return 2 * limits.max_depth + 4; }

class NestingCheck : public JavaStreamListener {
 public:
  void OnStreamBegin() override {
    Require(!in_stream_);
    in_stream_ = true;
    open_ = 0;
    lines.push_back("begin");
  }
  void OnEvent(const JavaStreamEvent& event) override {
    Require(in_stream_);
    Require(event.flags >= 1 && event.flags <= 3);
    if (event.flags == 2) {
      Require(open_ > 0);
      --open_;
    }
    if (event.flags == 1) ++open_;
    ++events;
    lines.push_back(std::to_string(event.flags) + event.PathName() + (event.value ? event.value->ToText() : ""));
  }
  void OnStreamEnd(JavaStreamEnd end, std::size_t open_events) override {
    Require(in_stream_);
    Require(open_events == open_);
    if (end == JavaStreamEnd::kComplete || end == JavaStreamEnd::kNextHeader) Require(open_ == 0);
    in_stream_ = false;
    lines.push_back("end" + std::to_string(static_cast<int>(end)));
  }

  std::uint64_t events = 0;
  std::vector<std::string> lines;

 private:
  bool in_stream_ = false;
  std::size_t open_ = 0;
};

std::vector<std::string> Feed(const std::uint8_t* data, std::size_t size, std::size_t chunk,
                              const JavaStreamLimits& limits) {
  NestingCheck check;
  CJavaStreamReader reader(check, {}, limits);
  const std::uint64_t leaf = std::max(limits.max_string_bytes, limits.max_block_bytes);
  for (std::size_t at = 0; at < size; at += chunk) {
    const std::size_t length = std::min(chunk, size - at);
    const std::uint64_t before = check.events;
    reader.Put(data + at, length);
    Require(check.events - before <= length * EventsPerByte(limits) + limits.replay_budget);
    Require(reader.Depth() <= limits.max_depth);
    Require(reader.KeptBytes() <= limits.max_kept_bytes + leaf + 64);
  }
  reader.Reset();
  Require(!reader.InStream());
  return check.lines;
}

JavaStreamLimits Tight() {
  JavaStreamLimits limits;
  limits.max_depth = 24;
  limits.max_handles = 64;
  limits.max_parts = 512;
  limits.max_kept_bytes = 1 << 16;
  limits.max_string_bytes = 256;
  limits.max_block_bytes = 256;
  limits.max_array_elements = 64;
  limits.max_fields = 16;
  limits.replay_budget = 2000;
  return limits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  const JavaStreamLimits limits = (data[1] & 1) != 0 ? Tight() : kJavaStreamLimits;
  const std::vector<std::string> cut = Feed(data + 2, size - 2, chunk, limits);
  Require(cut == Feed(data + 2, size - 2, size, limits));
  return 0;
}
