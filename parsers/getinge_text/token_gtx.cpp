/*
 * Makes a token out of the first line of a unit: Recognise finds the line type in the keyword
 * table, and the constructor stores the text and, for program and machine lines, a value read from
 * it. Lines of the other types carry their text only. The values are read from the stored text, so
 * the character replacement has to come first.
 */
#include "parsers/getinge_text/token_gtx.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "parsers/stream/stream_values.h"

namespace kelo::parsers::gtx {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;

// In this order. A program number is a word of its own: "STEP1 " or
// "TEMP1 " names no program.
constexpr KeywordRow kKeywords[] = {
    {"P1 ", kLineProgram, true},
    {"P2 ", kLineProgram, true},
    {"P3 ", kLineProgram, true},
    {"P4 ", kLineProgram, true},
    {"P5 ", kLineProgram, true},
    {"P6 ", kLineProgram, true},
    {"Machine ID:", kLineMachineId},
    {"Prozess zeit:", kLineProcessTime},
    {"F-kode:", kLineFaultCode},
};

}  // namespace

CTokenGtxInfo::CTokenGtxInfo(const char* data, unsigned length, LineType type) : type_(type) {
  const std::string_view unit = FirstLine(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  std::string text(unit);
  // The printer's "u" with diaeresis.
  std::replace(text.begin(), text.end(), '\xF5', '\xFC');
  SetText(text);

  const std::string_view printed = GetText();
  // Trailing blanks go first because the machine branch takes what follows the last blank:
  // "Machine ID: 47 " must give 47, not an empty piece.
  const std::size_t end = printed.find_last_not_of(" \t\r\n");
  const std::string_view line = end == std::string_view::npos ? std::string_view() : printed.substr(0, end + 1);
  CProcessValueMap& values = MutableValues();
  switch (type_) {
    case kLineProgram: SetFromText(values, kProgramLine, Trimmed(line), VT_BSTR, 0, kEnglish); break;
    case kLineMachineId: {
      const std::size_t blank = line.rfind(' ');
      if (blank != std::string_view::npos) {
        SetFromText(values, kMachineId, line.substr(blank), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      }
      break;
    }
    default: break;
  }
}

CTokenPtr Recognise(const char* data, unsigned length) {
  // Without data the result is an empty pointer; with data even a line without a keyword becomes a
  // token, of type kLineOther.
  if (data == nullptr || length == 0) return {};
  const auto type = static_cast<LineType>(FindKeywordKind(kKeywords, FirstLine(data, length), kLineOther));
  return MakeManagedAs<CToken, CTokenGtxInfo>(data, length, type);
}

}  // namespace kelo::parsers::gtx
