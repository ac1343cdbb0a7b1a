/*
 * Classifies one printed line and reads its value while the token is built. Recognise matches the
 * raw first line against the keyword table and hands the kind to the constructor, which rewrites
 * the code-page-850 letters, stores the text and lets ReadValues parse a trimmed copy according to
 * that kind. The kind can still change there: a plain line ending in a mm:ss time becomes an
 * elapsed-time line. A labelled line with an unreadable value keeps its kind and has no value.
 */
#include "parsers/melag_text/token_mex.h"

#include <string_view>

#include "parsers/stream/stream_values.h"

namespace kelo::parsers::melag_text {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// The locale settles the order in dates: German has the day first, as in 24.12.2008, English the
// month first, as in 12/24/2008.
constexpr LCID kGerman = 7;
constexpr LCID kEnglish = 9;

// In this order; the labels hold their blanks (the colon stands in column
// 13). A leakage rate is a measurement, not a verdict: a leakage test that
// failed prints one too.
constexpr KeywordRow kKeywords[] = {
    {"----------------------------------------", kLineSeparator},
    {"Programm    :", kLineProgram},
    {"Program     :", kLineProgram},
    {"Charge Nr.  :", kLineBatchNumber},
    {"Batch number:", kLineBatchNumber},
    {"Datum       :", kLineDate},
    {"Date        :", kLineDate},
    {" (Start)", kLineStartTime},
    {" (Ende)", kLineEndTime},
    {" (Abbruch Ende)", kLineEndTime},
    {" (End)", kLineEndTime},
    {" (Stop/ end)", kLineEndTime},
    {"PROGRAMM RICHTIG ABGELAUFEN!", kLineVerdict},
    {"VAKUUM TEST ERFOLGREICH", kLineVerdict},
    {"========================================", kLineSeparator},
    {"---------------------------------------", kLineSeparator},
    {"PROGRAMM ERFOLGREICH ABGELAUFEN!", kLineVerdict},
    {"PROGRAM PROPERLY EXECUTED!", kLineVerdict},
};

// The printer's code-page-850 letters in code page 1252.
char RewriteLetter(char c) {
  // No result is itself a case here, so rewriting a text twice changes nothing more: 0x81 becomes
  // 0xFC and stays that.
  switch (static_cast<unsigned char>(c)) {
    case 0xE1: return static_cast<char>(0xDF);
    case 0x81: return static_cast<char>(0xFC);
    case 0x99: return static_cast<char>(0xD6);
    case 0x94: return static_cast<char>(0xF6);
    case 0x84: return static_cast<char>(0xE4);
    default: return c;
  }
}

}  // namespace

CTokenMexInfo::CTokenMexInfo(const char* data, unsigned length, LineKind kind) : line_kind_(kind) {
  const std::string_view unit = FirstLine(data, length);
  // The length is that of the raw line; letters are replaced byte for byte, so the stored text is
  // equally long.
  SetUnitLength(static_cast<unsigned>(unit.size()));
  std::string text(unit);
  for (char& c : text) c = RewriteLetter(c);
  SetText(text);
  // Only the copy for ReadValues loses its trailing blanks and line end. With a blank left at the
  // end, the search for the last word would find an empty one and miss the time.
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  ReadValues(end == std::string::npos ? std::string() : text.substr(0, end + 1));
}

void CTokenMexInfo::ReadValues(const std::string& line) {
  CProcessValueMap& values = MutableValues();
  switch (line_kind_) {
    case kLineBatchNumber:
      // "0815" is stored as the number 815; "viele" gives no value.
      SetFromText(values, kBatchNumber, Field(line, ':', 1), VT_UI4, kTextTrimmedNotEmpty, kEnglish);
      break;
    case kLineProgram:
      SetFromText(values, kProgramName, Field(line, ':', 1), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      break;
    case kLineDate: {
      const std::string_view date = Field(line, ':', 1);
      // The slash decides, not the language of the label.
      const LCID locale = date.find('/') != std::string_view::npos ? kEnglish : kGerman;
      SetFromText(values, kDate, date, VT_DATE, kTextTrimmedNotEmpty, locale);
      break;
    }
    case kLineStartTime:
    case kLineEndTime: {
      // The time has colons of its own, so all that follows the first colon is taken and then cut
      // at the blank: "Zeit        : 10:15:30 (Stop/ end)" gives 10:15:30.
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) break;
      const std::string_view after = Trimmed(std::string_view(line).substr(colon + 1));
      SetFromText(values, kTimeOfDay, after.substr(0, after.find(' ')), VT_DATE, kTextTrimmedNotEmpty, kEnglish);
      break;
    }
    case kLineOther: {
      const std::size_t blank = line.rfind(' ');
      // A line that is nothing but "12:30" has no blank and stays a plain line.
      if (blank == std::string::npos) break;
      const std::string_view word = Trimmed(std::string_view(line).substr(blank + 1));
      // "12:30" has five characters with the colon in the middle; "12:30:05" has eight and is left
      // alone.
      if (word.size() != 5 || word[2] != ':') break;
      // The added hours make 12:30 read as 00:12:30, twelve and a half minutes. The kind changes
      // only if the time could be read.
      if (SetFromText(values, kElapsedTime, "00:" + std::string(word), VT_DATE, kTextTrimmedNotEmpty, kEnglish)) {
        line_kind_ = kLineElapsedTime;
      }
      break;
    }
    default: break;
  }
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit = FirstLine(data, length);
  // Matching the bytes before their letters are rewritten makes no difference, as the keywords are
  // plain ASCII.
  const auto kind = static_cast<LineKind>(FindKeywordKind(kKeywords, unit, kLineOther));
  return MakeManagedAs<CToken, CTokenMexInfo>(data, length, kind);
}

}  // namespace kelo::parsers::melag_text
