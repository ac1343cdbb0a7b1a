#include "parsers/char_data/parse_data_char.h"

#include <string>

namespace kelo::parsers {

using kelo::parsers::kMaxBufferedBytes;
using kelo::parsers::ParserLimit;

bool CParseDataChar::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr) return true;
  const std::size_t old_length = text_.size();
  text_.resize(old_length + count);
  char* out = text_.data() + old_length;
  const BYTE* in = bytes;
  for (unsigned i = 0; i < count; ++i) {
    const BYTE* before = in;
    PutChar(in, out);
    in = before + 1;
  }
  text_.resize(static_cast<std::size_t>(out - text_.data()));
  KeepBound();
  OnAppended();
  return true;
}

void CParseDataChar::KeepBound() {
  if (text_.size() <= kMaxBufferedBytes) return;
  text_.erase(0, text_.size() - kMaxBufferedBytes);
  if (log_ != nullptr) {
    log_->ReportOnce(ParserLimit::kBufferedBytes, "text without a unit end beyond " +
                                                      std::to_string(kMaxBufferedBytes) +
                                                      " characters; the oldest characters were dropped");
  }
}

bool CParseDataChar::Consume(unsigned count) {
  if (count >= text_.size()) return Clear();
  text_.erase(0, count);
  return true;
}

bool CParseDataChar::Clear() {
  text_.clear();
  return true;
}

bool CParseDataChar::PutChar(const BYTE*& in, char*& out) {
  const BYTE byte = *in++;
  if (AcceptChar(byte)) *out++ = static_cast<char>(byte);
  return true;
}

bool CParseDataCharWhitespaceRepetition::PutChar(const BYTE*& in, char*& out) {
  const BYTE byte = *in;
  auto write = [&](char c) { *out++ = c; };
  const bool after_line_end = state_ == kAfterCarriageReturn || state_ == kAfterLineFeed;
  switch (byte) {
    case ' ':
      if (state_ != kAfterBlank || (options_ & kKeepBlankRuns) != 0) write(' ');
      state_ = kAfterBlank;
      break;
    case '\t':
      if (state_ != kAfterBlank) write(' ');
      state_ = kAfterBlank;
      break;
    case '\n':
      if ((options_ & kKeepEmptyLines) != 0) {
        if (state_ != kAfterCarriageReturn || (options_ & kKeepCarriageReturns) != 0) write('\n');
        state_ = kAfterLineFeed;
      } else if (!after_line_end) {
        write('\n');
        state_ = kAfterLineFeed;
      }
      break;
    case '\r':
      if ((options_ & kDropCarriageReturns) != 0) break;
      if ((options_ & kKeepCarriageReturns) != 0) {
        if (state_ != kAfterLineFeed || (options_ & kKeepEmptyLines) != 0) write('\r');
        state_ = kAfterCarriageReturn;
      } else if (!after_line_end) {
        write('\n');
        state_ = kAfterCarriageReturn;
      }
      break;
    default:
      if (AcceptChar(byte)) {
        write(static_cast<char>(byte));
        state_ = kAfterKept;
      }
      break;
  }
  ++in;
  return true;
}

}  // namespace kelo::parsers
