#include "parsers/stream/parse_data_esc.h"

#include <algorithm>

#include "parsers/char_data/german_national_chars.h"

namespace kelo::parsers {

namespace {

constexpr BYTE kEsc = 0x1B;

struct EscapeCommand {
  BYTE letter;
  LONG parameters;
};

constexpr EscapeCommand kCommands[] = {{'3', 1}, {'R', 1}, {'W', 1}, {'d', 1}, {'r', 1}, {'@', 0}};

// A command letter the printer does not know takes no parameters: the text
// behind it is kept, never taken for further command letters.
LONG ParameterCount(BYTE letter) {
  for (const EscapeCommand& command : kCommands) {
    if (command.letter == letter) return command.parameters;
  }
  return 0;
}

}  // namespace

BYTE CParseDataEsc::TranslateChar(BYTE byte) {
  BYTE translated = byte;
  TranslateGermanNationalChar(byte, translated);
  return translated;
}

bool CParseDataEsc::PutChar(const BYTE*& in, char*& out) {
  const BYTE byte = *in;
  // An ESC starts a new sequence wherever it stands, also among the
  // parameters of another.
  if (byte == kEsc) {
    state_ = kInEscape;
    ++in;
    return true;
  }
  if (state_ == kInEscape) {
    skip_ = ParameterCount(byte);
    // After a sequence the folding starts as after a kept character.
    state_ = skip_ > 0 ? kInEscapeParameters : kAfterKept;
    ++in;
    return true;
  }
  if (state_ == kInEscapeParameters) {
    if (--skip_ <= 0) state_ = kAfterKept;
    ++in;
    return true;
  }
  // The folding step reads its byte at the cursor: the translated byte is
  // handed over in a cursor of its own.
  const BYTE translated = TranslateChar(byte);
  const BYTE* cursor = &translated;
  CParseDataStreamLines::PutChar(cursor, out);
  ++in;
  return true;
}

bool CParseDataEsc::AcceptChar(BYTE byte) {
  if (byte < 0x80) return byte >= 0x20 && byte != 0x7F;
  return std::find(kept_high_bytes_.begin(), kept_high_bytes_.end(), byte) != kept_high_bytes_.end();
}

}  // namespace kelo::parsers
