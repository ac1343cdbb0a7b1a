// CParseDataEsc: the line parse data of a printer port. What a printer
// would print arrives mixed with its control sequences (ESC, a command
// letter, the command's parameter bytes) and written in the German
// national variant of the 7-bit character set. Every byte is taken out of
// its escape sequence, translated to code page 1252 and folded as the
// family's options say; of the ordinary bytes, those below 0x80 that are
// no control characters pass, and of those from 0x80 up the family's list.
//
// The escape state carries over from one Append to the next: a sequence
// cut between two deliveries is dropped as if it came whole. Consume, Clear
// and Reset leave it pending.
#pragma once

#include <span>

#include "platform/base/wintypes.h"
#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers {

// The bytes from 0x80 up of most printers' text: the section sign and the
// German letters of code page 1252.
inline constexpr BYTE kGermanHighBytes[] = {0xA7, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};

class CParseDataEsc : public CParseDataStreamLines {
 public:
  // `kept_high_bytes` is constant data of the family and outlives the
  // object.
  CParseDataEsc(ULONG options, std::span<const BYTE> kept_high_bytes)
      : CParseDataStreamLines(options), kept_high_bytes_(kept_high_bytes) {}

  // A national character's code-page-1252 byte; every other byte as it is.
  static BYTE TranslateChar(BYTE byte);

 protected:
  static constexpr LONG kInEscape = kFirstOwnState;  // ESC seen, command letter expected
  static constexpr LONG kInEscapeParameters = kFirstOwnState + 1;

  bool PutChar(const BYTE*& in, char*& out) override;
  bool AcceptChar(BYTE byte) override;

 private:
  std::span<const BYTE> kept_high_bytes_;
  // Parameter bytes of the current command still to be dropped.
  LONG skip_ = 0;
};

}  // namespace kelo::parsers
