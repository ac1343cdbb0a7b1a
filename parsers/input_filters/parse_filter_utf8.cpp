#include "parsers/input_filters/parse_filter_utf8.h"

namespace kelo::parsers {

char Utf8SequenceToLatin1(const unsigned char* bytes, unsigned length) {
  if (bytes == nullptr) return '?';
  if (length == 1) return static_cast<char>(bytes[0]);
  if (length != 2) return '?';
  unsigned char lead = bytes[0];
  unsigned char next = bytes[1];
  if (lead == 0xC2 && next == 0xA0) return ' ';
  if (lead == 0xC2 && next >= 0xA1 && next <= 0xBF) return static_cast<char>(next);
  if (lead == 0xC3 && next >= 0x80 && next <= 0xBF) return static_cast<char>(next + 0x40);
  return '?';
}

bool CParseFilterUtf8::Transform(char* scratch) {
  auto byte = static_cast<unsigned char>(*scratch);
  if (byte == 0xC2 || byte == 0xC3) {
    lead_ = byte;
    return false;
  }
  if (lead_ != 0) {
    const unsigned char pair[2] = {lead_, byte};
    *scratch = Utf8SequenceToLatin1(pair, 2);
    lead_ = 0;
  }
  return true;
}

}  // namespace kelo::parsers
