// CJavaStreamReader: a passive reader of serialised Java object streams
// (stream magic AC ED, version 5) that arrive in chunks of any size. It
// walks the protocol's grammar byte by byte and reports what it reads to a
// JavaStreamListener (java_stream_event.h); it never creates an object of
// the stream, never calls code, never needs more than the byte at hand.
//
// Bounds: every limit of JavaStreamLimits holds for the whole stream; the
// grammar runs on an explicit stack of frames (no recursion per nesting
// level), replays walk an explicit stack as well. Past a limit, or on input
// the grammar does not allow, the stream is refused: one log line, the
// listener's OnStreamEnd(kRefused, ...), everything of the stream dropped,
// and the reader waits for the next stream header (AC ED 00 05).
//
// Streams: every stream header starts a fresh stream with an empty handle
// table, also one that follows the previous stream directly (a real stream
// never closes its top level). Reset starts over for a new transport file:
// the first byte may then be one leading byte (an RMI message byte) before
// the header.
//
// What is kept: the frames of the path being read, and for each handle
// what a later reference needs (a string's value, a class descriptor's
// name, flags and fields, the events of an object's or array's class data
// for replay). Events are handed out as copies; nothing else is kept.
//
// Not thread-safe: feed one reader from one thread; the listener is called
// on that thread, inside Put and Reset, and must not call back into the
// reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "parsers/java_stream/java_stream_event.h"
#include "parsers/java_stream/java_stream_limits.h"

namespace kelo::parsers::java_stream {

class CJavaStreamReader {
 public:
  using LogSink = std::function<void(const std::string&)>;

  // listener must outlive the reader. log receives the line of a refused
  // stream; an empty sink drops it.
  explicit CJavaStreamReader(JavaStreamListener& listener, LogSink log = {},
                             const JavaStreamLimits& limits = kJavaStreamLimits);
  ~CJavaStreamReader();
  CJavaStreamReader(const CJavaStreamReader&) = delete;
  CJavaStreamReader& operator=(const CJavaStreamReader&) = delete;

  // Reads every byte; a byte the stream cannot take (outside a stream,
  // after a refusal) is passed over while the reader looks for a header.
  void Put(const std::uint8_t* bytes, std::size_t count);
  // Ends an open stream (OnStreamEnd(kReset, ...)) and starts over.
  void Reset();

  // True between a stream header and the stream's end.
  bool InStream() const;
  // What the reader holds now, for its bounds: kept bytes (counted as
  // JavaStreamLimits::max_kept_bytes counts them) and stack frames.
  std::size_t KeptBytes() const;
  std::size_t Depth() const;

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace kelo::parsers::java_stream
