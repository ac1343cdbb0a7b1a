#include "parsers/char_data/parse_data_char_ext.h"

#include <algorithm>
#include <cstring>

#include "platform/text/code_page.h"
#include "parsers/char_data/german_national_chars.h"

namespace kelo::parsers {

using kelo::parsers::CTokenPtr;
using kelo::corelib::CManagedObject;

namespace {

bool IsKeptHighByte(BYTE byte) {
  switch (byte) {
    case 0xBA: case 0xBB: case 0xBC: case 0xC8: case 0xC9: case 0xCD:  // box drawing
    case 0xA7: case 0xB0: case 0xC4: case 0xD6: case 0xDC: case 0xE4: case 0xF6: case 0xFC: case 0xDF:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CParseDataCharExt::Fold(BYTE byte, const BYTE*& in, char*& out) {
  // The folding step reads the byte at the cursor: it may be a translated
  // one, so it is handed over in a cursor of its own.
  const BYTE* translated = &byte;
  CParseDataCharWhitespaceRepetition::PutChar(translated, out);
  ++in;
  return true;
}

bool CParseDataCharExt::PutChar(const BYTE*& in, char*& out) {
  switch (mode_) {
    case kModeBoxDrawing:
    case kModeOem: {
      const BYTE byte = *in;
      return Fold(byte >= 0x80 ? TranslateHighByte(byte) : byte, in, out);
    }
    case kModePrinter: return PutPrinterChar(in, out);
    case kModeUtf8: return PutUtf8Char(in, out);
    default: return Fold(*in, in, out);
  }
}

bool CParseDataCharExt::AcceptChar(BYTE byte) {
  // A NUL would end the text where it stands: it is dropped in every mode.
  if (byte == 0) return false;
  if (mode_ == kModeOem) return true;
  if (byte < 0x80) return byte >= 0x20 && byte != 0x7F;
  return IsKeptHighByte(byte);
}

BYTE CParseDataCharExt::TranslateHighByte(BYTE byte) {
  switch (byte) {
    case 0xBA: return 0x7C;
    case 0xBB: case 0xBC: case 0xC8: case 0xC9: return '+';
    case 0xCD: return '-';
    case 0x81: return 0xFC;
    case 0x84: return 0xE4;
    case 0x8E: return 0xC4;
    case 0x94: return 0xF6;
    case 0x99: return 0xD6;
    case 0xA7: case 0xD2: return 0xB0;
    case 0xE1: return 0xDF;
    case 0xF5: return 0xFC;
    default: break;
  }
  if (mode_ != kModeOem) return byte;
  char oem = static_cast<char>(byte);
  char ansi = oem;
  return OemToCharBuffA(&oem, &ansi, 1) ? static_cast<BYTE>(ansi) : byte;
}

bool CParseDataCharExt::PutPrinterChar(const BYTE*& in, char*& out) {
  const BYTE byte = *in;
  if (byte == 0x1B) {
    state_ = kInEscape;
    ++in;
    return true;
  }
  if (state_ == kInEscape) {
    switch (byte) {
      case '3': case 'R': case 'W': case 'd': case 'r':
        escape_skip_ = 1;
        state_ = kInEscapeParameters;
        break;
      case '@':
        escape_skip_ = 0;
        state_ = kInEscapeParameters;
        break;
      case 'A':
        escape_skip_ = 1;
        state_ = kInEscapeParameters;
        *out++ = '\n';
        break;
      default:
        // A command this printer does not know takes no parameters here:
        // the text after it is kept, not taken for further commands.
        state_ = kAfterKept;
        break;
    }
    ++in;
    return true;
  }
  if (state_ == kInEscapeParameters && escape_skip_ > 0) {
    --escape_skip_;
    ++in;
    return true;
  }
  return Fold(TranslateNationalChar(byte), in, out);
}

BYTE CParseDataCharExt::TranslateNationalChar(BYTE byte) {
  BYTE translated = byte;
  if (TranslateGermanNationalChar(byte, translated)) return translated;
  switch (byte) {
    case '#': case '$': case '^': return byte;
    default: return TranslateHighByte(byte);
  }
}

bool CParseDataCharExt::PutUtf8Char(const BYTE*& in, char*& out) {
  const BYTE byte = *in;
  if (byte == 0xC3) {
    state_ = kInEscape;
    utf8_lead_ = byte;
    ++in;
    return true;
  }
  if (state_ == kInEscape) {
    const BYTE decoded = DecodeUtf8Pair(byte);
    state_ = kAfterKept;
    Fold(decoded, in, out);
    state_ = kAfterKept;
    utf8_lead_ = 0;
    return true;
  }
  return Fold(byte, in, out);
}

BYTE CParseDataCharExt::DecodeUtf8Pair(BYTE byte) {
  if (utf8_lead_ == 0xC2) {
    if (byte == 0xA0) return ' ';
    if (byte >= 0xA1 && byte <= 0xBF) return byte;
    return '?';
  }
  if (utf8_lead_ == 0xC3) return byte >= 0x80 && byte <= 0xBF ? static_cast<BYTE>(byte + 0x40) : '?';
  return TranslateHighByte(byte);
}

unsigned CParseDataCharExt::CutUnit() {
  const char* text = GetText();
  const unsigned length = GetLength();
  // Summed wide: a maximum of 0x7FFFFFFF with an allowance must not wrap.
  const long long longest = static_cast<long long>(max_unit_) + allowance_;
  const auto* line_feed = static_cast<const char*>(std::memchr(text, '\n', length));
  if (line_feed != nullptr) {
    const long long position = line_feed - text;
    if (position <= longest || max_unit_ <= 0) return static_cast<unsigned>(position + 1);
  } else if (allowance_ != 0 || max_unit_ <= 0 || length <= static_cast<unsigned long long>(max_unit_)) {
    return 0;
  }
  InsertAt(static_cast<std::size_t>(max_unit_), '\n');
  return static_cast<unsigned>(max_unit_) + 1;
}

CTokenPtr CParseDataCharExt::NextToken(CManagedObject*) {
  const unsigned unit = CutUnit();
  if (unit == 0) return {};
  CTokenPtr token = CreateToken(GetText(), unit);
  const unsigned consumed = ConsumedBy(token.Get());
  if (consumed > 0) Consume(std::min(consumed, GetLength()));
  return token;
}

}  // namespace kelo::parsers
