/*
 * Sorts one printed line into a line type and takes its value out. Recognise looks for a keyword
 * first and, failing that, for a date in the second word; the token's constructor then goes by the
 * type to pick the part of the line that becomes the serial number, counter, date, name or closing
 * time, and keeps the line's text. Both steps look at the first line of the data only.
 */
#include "parsers/johnson_n_johnson_generic/token_jnj.h"

#include <cctype>
#include <string>
#include <string_view>

#include "parsers/stream/stream_values.h"

namespace kelo::parsers::jnj {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kGerman = 7;
constexpr LCID kEnglish = 9;
constexpr LCID kEnglishUnitedStates = 1033;

// In this order. The cycle name's keyword holds the line feed: " CYCLE" in
// the middle of a line does not name the cycle.
constexpr KeywordRow kKeywords[] = {
    {"* WARENZEICHEN", kLineTrademark},
    {"* Trademark.", kLineTrademark},
    {"STERRAD*", kLineSerial},
    {"GESAMTE MASCHINENZYKLEN:", kLineTotalCycles},
    {"TOTAL MACHINE CYCLES", kLineTotalCycles},
    {" ZYKLUS", kLineCycleName},
    {" CYCLE\n", kLineCycleName},
    {"ARBEITSZYKLUS ABGEBROCHEN", kLineCancelled},
    {"CYCLE CANCELED", kLineCancelled},
    {"ARBEITSVORGANG ABGESCHLOSSEN", kLineCompleted},
    {"PROCESS COMPLETE", kLineCompleted},
};

// isdigit is defined only for unsigned char values and EOF, so a high byte held in a signed char
// needs the cast.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "99.99.99" or "99/99/99" at its start.
bool StartsWithDate(std::string_view word) {
  if (word.size() < 8) return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(word[i])) return false;
  }
  return (word[2] == '.' || word[2] == '/') && (word[5] == '.' || word[5] == '/');
}

std::string_view AfterFirst(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

std::string_view AfterLast(std::string_view text, char c) {
  const std::size_t at = text.rfind(c);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// Month first with "/", day first with ".".
LCID DateLocale(std::string_view text) { return text.find('/') != std::string_view::npos ? kEnglishUnitedStates : kGerman; }

}  // namespace

CTokenJnJInfo::CTokenJnJInfo(const char* data, unsigned length, LineType type) : type_(type) {
  const std::string_view text = FirstLine(data, length);
  SetUnitLength(static_cast<unsigned>(text.size()));
  CProcessValueMap& values = MutableValues();
  constexpr unsigned kFlags = kTextTrimmedNotEmpty;
  switch (type_) {
    case kLineSerial:
      // Without a # the token carries no serial number, as for "STERRAD* 100S".
      if (text.find('#') != std::string_view::npos) {
        SetFromText(values, kSerialNumber, Field(text, '#', 1), VT_BSTR, kFlags, kEnglish);
      }
      break;
    // The counter is the last word: "TOTAL MACHINE CYCLES: 1234" gives 1234.
    case kLineTotalCycles: SetFromText(values, kTotalCycles, AfterLast(text, ' '), VT_UI4, kFlags, kEnglish); break;
    case kLineDate: {
      // Everything after the first word, date and time together: "DATUM 12.03.05 08:00" gives
      // "12.03.05 08:00", read day first as 12 March 2005.
      const std::string_view date = AfterFirst(text, ' ');
      SetFromText(values, kDateTime, date, VT_DATE, kFlags, DateLocale(date));
      break;
    }
    case kLineCycleName: SetFromText(values, kCycleName, text, VT_BSTR, kFlags, kEnglish); break;
    case kLineCancelled:
    case kLineCompleted: {
      const std::string_view time = AfterLast(text, ' ');
      SetFromText(values, kClosingTime, time, VT_DATE, kFlags, DateLocale(time));
      break;
    }
    default: break;
  }
  // Drops the line feed and trailing blanks; a line of nothing else gives an empty text.
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  SetText(std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1)));
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit = FirstLine(data, length);
  auto type = static_cast<LineType>(FindKeywordKind(kKeywords, unit, 0));
  // Line types start at 1, so 0 means that no keyword matched. The shape of the second word
  // decides, not the word before it: "DATUM 12:03:05" has colons and becomes kLineOther.
  if (type == 0) type = StartsWithDate(Trimmed(Field(unit, ' ', 1))) ? kLineDate : kLineOther;
  return MakeManagedAs<CToken, CTokenJnJInfo>(data, length, type);
}

}  // namespace kelo::parsers::jnj
