// Test support: the events of a Java stream reader as lines, and the feeds
// that cut one input in every way.
//   "(" open, ")" close, "-" leaf, then the event's path name, "=" and the
//   value's text when it has a value, "*" when a reference replayed it;
//   "begin", "end <how> <open events left>" around a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parsers/java_stream/java_stream_reader.h"

namespace kelo::parsers::java_stream::testing {

class EventLines : public JavaStreamListener {
 public:
  void OnStreamBegin() override { lines.push_back("begin"); }
  void OnEvent(const JavaStreamEvent& event) override {
    std::string line = event.flags == kJavaEventLeaf ? "-" : event.IsOpen() ? "(" : ")";
    line += event.PathName();
    if (event.value) line += "=" + event.value->ToText();
    if (event.replayed) line += "*";
    lines.push_back(line);
  }
  void OnStreamEnd(JavaStreamEnd end, std::size_t open_events) override {
    static const char* const kHow[] = {"complete", "next-header", "reset", "refused"};
    lines.push_back(std::string("end ") + kHow[static_cast<int>(end)] + " " + std::to_string(open_events));
  }

  std::vector<std::string> lines;
};

// The lines and log of the bytes fed in the given cuts (each a chunk
// length; what the cuts leave over is fed last), then Reset.
struct Reading {
  std::vector<std::string> lines;
  std::vector<std::string> log;
};

inline Reading Read(const std::string& bytes, const std::vector<std::size_t>& cuts,
                    const JavaStreamLimits& limits = kJavaStreamLimits) {
  Reading reading;
  EventLines events;
  CJavaStreamReader reader(events, [&](const std::string& line) { reading.log.push_back(line); }, limits);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    const std::size_t length = std::min(cut, bytes.size() - at);
    reader.Put(data + at, length);
    at += length;
  }
  reader.Put(data + at, bytes.size() - at);
  reader.Reset();
  reading.lines = std::move(events.lines);
  return reading;
}

// Every way the test cuts an input: whole, byte by byte, and in two at
// every byte.
inline std::vector<std::vector<std::size_t>> EveryCut(std::size_t size) {
  std::vector<std::vector<std::size_t>> cuts = {{}, std::vector<std::size_t>(size, 1)};
  for (std::size_t at = 1; at < size; ++at) cuts.push_back({at});
  return cuts;
}

}  // namespace kelo::parsers::java_stream::testing
