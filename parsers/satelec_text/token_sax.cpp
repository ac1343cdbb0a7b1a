/*
 * Turns one cut line into a typed token. Recognise picks the type from the keyword table, then the
 * constructor cleans the text and extracts the one value that type may carry. Keywords are matched
 * on the raw bytes, before the degree sign is put in.
 */
#include "parsers/satelec_text/token_sax.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "parsers/stream/stream_values.h"

namespace kelo::parsers::sax {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;

// In this order.
constexpr KeywordRow kKeywords[] = {
    {"----------------------------------------", kLineSeparator},
    {"S/N:", kLineSerial},
    {"ZYKLUS NR. ::", kLineCycleNumber},
    {"PROGRAMM:", kLineProgram},
    {"KORREKTER ZYKLUS", kLineCorrect},
    {"KORREKTER TEST", kLineCorrect},
    {"FEHLERHAFTER ZYKLUS", kLineClosing},
    {"VERLUST:", kLineClosing},
    {"GES. ZYKLUSZEIT:", kLineClosing},
};

}  // namespace

CTokenSaxInfo::CTokenSaxInfo(const char* data, unsigned length, LineType type) : type_(type) {
  const std::string_view unit = FirstLine(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  // The printer's "@" is its degree sign (the national translation made it
  // the section sign).
  std::string text(unit);
  // One byte replaces one byte, so the text stays as long as the unit length set above.
  std::replace(text.begin(), text.end(), '\xA7', '\xB0');
  SetText(text);

  const std::string_view printed = GetText();
  const std::size_t end = printed.find_last_not_of(" \t\r\n");
  const std::string_view line = end == std::string_view::npos ? std::string_view() : printed.substr(0, end + 1);
  CProcessValueMap& values = MutableValues();
  switch (type_) {
    case kLineSerial:
      SetFromText(values, kSerialNumber, Field(line, ':', 1), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      break;
    case kLineCycleNumber:
      // The label itself ends in two colons, so the number is field 2, counted from 0: "ZYKLUS NR.
      // :: 1234" gives the label, an empty field and 1234. With nothing after the colons no value
      // is stored.
      SetFromText(values, kCycleNumber, Field(line, ':', 2), VT_UI4, kTextTrimmedNotEmpty, kEnglish);
      break;
    case kLineProgram:
      SetFromText(values, kProgramName, Field(line, ':', 1), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      break;
    default: break;
  }
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  // The fallback type means that any non-empty unit yields a token, even a blank line.
  const auto type = static_cast<LineType>(FindKeywordKind(kKeywords, FirstLine(data, length), kLineOther));
  return MakeManagedAs<CToken, CTokenSaxInfo>(data, length, type);
}

}  // namespace kelo::parsers::sax
