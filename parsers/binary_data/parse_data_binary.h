// CParseDataBinary: parse data over raw bytes, for devices that send
// packets rather than lines: no filters, a plain byte buffer, and the
// cutting of packets left to the family's NextToken.
//
// The buffer is bounded: bytes beyond the bound push the oldest ones out
// (a packet's start is dropped before its end could be), so a device that
// never completes a packet cannot grow it without limit.
//
// Consuming moves a start mark instead of the bytes behind it; the taken
// front is given back once it is half of the block, so that cutting a
// buffer byte by byte (a resynchronisation over garbage) stays linear.
#pragma once

#include <cstddef>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"

namespace kelo::parsers {

class CParseDataBinary : public kelo::parsers::CParseData {
 public:
  explicit CParseDataBinary(std::size_t bound = kelo::parsers::kMaxBufferedBytes) : bound_(bound) {}

  // Nothing for no bytes or a count of 0; false, and the buffer as it was,
  // when no memory can be had for the bytes.
  bool Append(const BYTE* bytes, unsigned count) override;
  // The whole buffer when count is not below its length.
  bool Consume(unsigned count) override;
  bool Clear() override;
  // Null when empty.
  const BYTE* GetData() const override { return start_ == bytes_.size() ? nullptr : bytes_.data() + start_; }
  unsigned GetLength() const override { return static_cast<unsigned>(bytes_.size() - start_); }
  void Reset() override {}
  void SetLog(kelo::parsers::CParserLog* log) override { log_ = log; }

 protected:
  // The parser's log, once the parser has set it; may be null.
  kelo::parsers::CParserLog* Log() const { return log_; }

 private:
  // Drops the first count bytes (fewer than the length).
  void Skip(std::size_t count);

  // The buffered bytes are bytes_[start_ ...]; the front before is taken.
  std::vector<BYTE> bytes_;
  std::size_t start_ = 0;
  std::size_t bound_;
  kelo::parsers::CParserLog* log_ = nullptr;  // not owned; may be null
};

}  // namespace kelo::parsers
