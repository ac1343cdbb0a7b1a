// The bounds of the Java stream reader, in one place. The reader reads
// untrusted device data: past any of these the stream is refused with a
// log line, and the reader waits for the next stream header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelo::parsers::java_stream {

struct JavaStreamLimits {
  // Frames of the reader's explicit stack. One nesting level of the object
  // graph (a field holding an object holding a field ...) costs about four
  // frames; a charge needs some twenty.
  std::size_t max_depth = 256;
  // Entries of the handle table of one stream.
  std::size_t max_handles = 65536;
  // Events kept for replay (the class data of every object that a later
  // reference may name; 56 bytes each) plus handles and fields. A
  // charge of an hour's samples in four columns keeps some 90000.
  std::size_t max_parts = std::size_t{1} << 20;
  // Bytes kept over the whole stream: kept events, handles, class and field
  // names, string values; the leaf being read comes on top.
  std::size_t max_kept_bytes = std::size_t{64} << 20;
  // Longest string (the protocol's short strings end at 65535 bytes; a long
  // string beyond this is refused) and longest block of block data.
  std::uint64_t max_string_bytes = 1u << 20;
  std::uint64_t max_block_bytes = 1u << 20;
  // Most elements of one array, and most fields of one class.
  std::uint32_t max_array_elements = 1u << 20;
  std::uint32_t max_fields = 4096;
  // Events that references may replay over one stream. A reference replays
  // each object at most once per path, but object k holding two references
  // to object k-1 still doubles with k: this ends it.
  std::uint64_t replay_budget = 1u << 20;
};

inline constexpr JavaStreamLimits kJavaStreamLimits{};

}  // namespace kelo::parsers::java_stream
