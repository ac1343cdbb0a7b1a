// The bounds that keep a parser's memory finite whatever a device sends, the
// once-per-parser report of what a bound cut off, and the device message a
// parser leaves for the user when it records nothing of what a device says.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kelo::parsers {

// Bytes the parse data keeps while no token consumes them (an endless line,
// garbage without terminator). The oldest bytes give way to the newest.
inline constexpr std::size_t kMaxBufferedBytes = 4u << 20;
// Bytes a single PutData hands to the pipeline before the state engine runs;
// larger arrays (whole files) are fed in pieces of this size.
inline constexpr std::size_t kIntakeChunkBytes = 64u << 10;
// Tokens a token assembly keeps queued; a handler that queues more loses the
// newest.
inline constexpr std::size_t kMaxQueuedTokens = 4096;
// Distinct marker values a state keeps (kind 19).
inline constexpr std::size_t kMaxMarkers = 256;

enum class ParserLimit : unsigned {
  kBufferedBytes = 0,
  kQueuedTokens = 1,
  kMarkers = 2,
  kRegexComplexity = 3,
  kRejectedExpression = 4,
  // A line a family recognises but cannot read whole, dropped rather than
  // recorded half or as zeros.
  kUnreadableLine = 5,
  // Bytes a packet family dropped because no packet began with them.
  kDroppedBytes = 6,
  kCount = 7,
};

// Reports each kind of cut once per object; the sink is the parser's
// diagnostic output (stderr unless the host set one).
class CParserLog {
 public:
  using Sink = std::function<void(const std::string&)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // True when this was the first report of the limit.
  bool ReportOnce(ParserLimit limit, const std::string& text);
  bool WasReported(ParserLimit limit) const { return (reported_ & Bit(limit)) != 0; }
  // One line whatever was reported before: what the parser did to the
  // device on its own, which the device's log must show each time, or what
  // the input met (the caller keeps it to one line per delivery).
  void Report(const std::string& text);

  // Writes the device message (an empty text takes it away); false when it
  // could not be written. The parser sets it to its device's information.
  using MessageSink = std::function<bool(const std::string&)>;
  void SetMessageSink(MessageSink sink) { message_sink_ = std::move(sink); }
  // The device message says `text` (UTF-8) until taken back. Written only
  // when the text changes; a write that failed is tried again at the next
  // call. Without a message sink (a parse data tested on its own) nothing.
  void ShowDeviceMessage(const std::string& text);
  // Takes back what ShowDeviceMessage said; a message of another's stays.
  void TakeBackDeviceMessage();

 private:
  static unsigned Bit(ParserLimit limit) { return 1u << static_cast<unsigned>(limit); }

  Sink sink_;
  unsigned reported_ = 0;
  MessageSink message_sink_;
  std::string shown_;  // the device message this log wrote last
};

}  // namespace kelo::parsers
