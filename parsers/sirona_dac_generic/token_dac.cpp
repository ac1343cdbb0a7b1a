/*
 * Recognises the printed lines of a DAC unit and takes their values. Recognise asks TypeOf for the
 * kind of a line, first by keyword and then by column pattern, and builds a CTokenDacInfo only for
 * a known kind. The constructor cuts the value out of the line, brings its separators into the
 * form the conversion expects and stores it under a key. Dates and times mostly use the line type
 * itself as key, which is how the recording state finds them again for its marks.
 */
#include "parsers/sirona_dac_generic/token_dac.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "parsers/stream/stream_values.h"

namespace kelo::parsers::dac {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kGerman = 7;
constexpr LCID kEnglish = 9;
// The two country locales differ in the order of a date: 01/02/03 is 2 January 2003 for the first
// and 1 February 2003 for the second.
constexpr LCID kEnglishUnitedStates = 1033;
constexpr LCID kEnglishUnitedKingdom = 2057;

// In this order: the first row that applies decides.
constexpr KeywordRow kKeywords[] = {
    {"DAC Universal", kLineHeader},
    {"Serien Nr:", kLineSerial},
    {"Serial:", kLineSerial},
    {"No. serie:", kLineSerial},
    {"Serial", kLineSerial},
    {"Charge no:", kLineCycleNumber},
    {"Cycle no:", kLineCycleNumber},
    {"Zyklus:", kLineCycleNumber},
    {"Cycle:", kLineCycleNumber},
    {"Program:", kLineProgram},
    {"Programm:", kLineProgram},
    {"Programme:", kLineProgram},
    {"Last C&C Date", kLineNotAKeyword},
    {"Dat.(T-M-J)", kLineDateDayFirst},
    {"Date(d-m-y)", kLineDateDayFirst},
    {"Date(J-M-A)", kLineDateDayFirst},
    {"Date", kLineDateMonthFirst},
    {"End Time", kLineEndTime},
    {"Zeit(H-M-S)", kLineTimeOfDay},
    {"Time(h-m-s)", kLineTimeOfDay},
    {"Heur(H-M-S)", kLineTimeOfDay},
    {"Time", kLineTimeOfDay},
    {"Cycle parameters were met", kLineSucceeded},
    {"Cycle parameters met", kLineSucceeded},
    {"Sterilization parameters met", kLineSucceeded},
    {"Sterilization failed", kLineFailed},
    {"Abbruch Sterilisation", kLineFailed},
    {"Sterilisation annulee", kLineFailed},
    {"Zyklusende", kLineCycleEnd},
    {"Cycle end", kLineCycleEnd},
    {"Fin du cycle", kLineCycleEnd},
};

// A column pattern: "9" a digit, any other character itself, from a column.
struct ColumnTest {
  // The line must have more characters than this, so 7 means at least 8.
  std::size_t longer_than;
  std::size_t column;
  const char* shape;
  LineType type;
};

// Tried in this order once no keyword has decided. In "Vacuum pulse 1      ,12.40.05,end" the
// comma stands in column 20 and the time in 21 to 28, counted from 0; the line has 33 characters,
// more than 28, so it is kLineRowCommas.
constexpr ColumnTest kColumnTests[] = {
    {20, 0, "999.9", kLineRowDecimal},
    {28, 21, "99.99.99", kLineRowCommas},
    {26, 19, "99:99:99", kLineRowTime},
    {7, 0, "99:99:99", kLineRowTimeFirst},
};

bool Matches(std::string_view unit, const ColumnTest& test) {
  if (unit.size() <= test.longer_than) return false;
  const std::string_view shape = test.shape;
  // Keeps the loop inside the line even for a row whose length limit is smaller than the end of
  // its shape.
  if (test.column + shape.size() > unit.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = unit[test.column + i];
    // The cast is needed because printed lines hold bytes above 0x7F, and isdigit is undefined for
    // a negative char.
    if (shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(c)) == 0 : c != shape[i]) return false;
  }
  return true;
}

LineType TypeOf(std::string_view unit) {
  const int keyword = FindKeywordKind(kKeywords, unit, 0);
  // A kLineNotAKeyword row ends the keyword search without giving a type. "Last C&C Date 01-02-03"
  // is thus not taken for the cycle's date; it fits no column pattern either and stays unknown.
  if (keyword != 0 && keyword != kLineNotAKeyword) return static_cast<LineType>(keyword);
  for (const ColumnTest& test : kColumnTests) {
    if (Matches(unit, test)) return test.type;
  }
  return static_cast<LineType>(0);
}

// The result still begins with the blank, which the trimming flag of the conversion removes. Text
// without a blank comes back whole, and text ending in a blank gives that blank only, hence no
// value.
std::string_view AfterLastBlank(std::string_view text) {
  const std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank);
}

std::string Replaced(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

// What follows the first ":" or, without one, the first blank.
std::string_view SerialOf(std::string_view text) {
  // "Serial 4711 Date 01-02-03" has no colon, so all after its first blank is the serial number.
  // "Serien Nr:" ends at its colon and gives none.
  std::size_t at = text.find(':');
  if (at == std::string_view::npos) at = text.find(' ');
  if (at == std::string_view::npos || at + 1 >= text.size()) return {};
  return text.substr(at + 1);
}

// The part between the last two commas; none unless both stand after the
// first column.
std::string_view BetweenLastCommas(std::string_view text) {
  const std::size_t last = text.rfind(',');
  // With the comma in column 0, last - 1 would wrap round. For commas at 20 and 29 the part
  // returned is the 8 characters from 21 on.
  if (last == std::string_view::npos || last == 0) return {};
  const std::size_t before = text.rfind(',', last - 1);
  if (before == std::string_view::npos || before == 0) return {};
  return text.substr(before + 1, last - before - 1);
}

// Both columns are included, counted from 0. A line too short to reach the last one gives an empty
// text, where a plain substr could throw.
std::string_view Columns(std::string_view text, std::size_t first, std::size_t last) {
  return text.size() > last ? text.substr(first, last - first + 1) : std::string_view();
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Expects data that is not null, which Recognise has checked. A value that cannot be cut out is
// simply absent from the map, so readers must test for it; the line keeps its type and text.
CTokenDacInfo::CTokenDacInfo(const char* data, unsigned length, LineType type) : type_(type) {
  const std::string_view text = FirstLine(data, length);
  SetUnitLength(static_cast<unsigned>(text.size()));
  SetText(std::string(text));
  CProcessValueMap& values = MutableValues();
  constexpr unsigned kFlags = kTextTrimmedNotEmpty;
  switch (type_) {
    case kLineSerial: SetFromText(values, kSerialNumber, SerialOf(text), VT_BSTR, kFlags, kEnglish); break;
    case kLineCycleNumber: SetFromText(values, kCycleNumber, AfterLastBlank(text), VT_UI4, kFlags, kEnglish); break;
    case kLineProgram: SetFromText(values, kProgramName, Field(text, ':', 1), VT_BSTR, kFlags, kEnglish); break;
    case kLineDateMonthFirst:
      // "Date 12-24-08" becomes 12/24/08 and is read month first, as 24 December 2008.
      SetFromText(values, type_, Replaced(AfterLastBlank(text), '-', '/'), VT_DATE, kFlags, kEnglishUnitedStates);
      break;
    case kLineDateDayFirst:
      SetFromText(values, type_, Replaced(AfterLastBlank(text), '-', '/'), VT_DATE, kFlags, kEnglishUnitedKingdom);
      break;
    case kLineTimeOfDay:
    case kLineEndTime:
    case kLineRowDecimal:
      // The units print times with dots: "10.40.00" is turned into "10:40:00" before the
      // conversion.
      SetFromText(values, type_, Replaced(AfterLastBlank(text), '.', ':'), VT_DATE, kFlags, kGerman);
      break;
    case kLineRowCommas:
      SetFromText(values, type_, Replaced(BetweenLastCommas(text), '.', ':'), VT_DATE, kFlags, kGerman);
      break;
    case kLineRowTime: SetFromText(values, type_, Columns(text, 19, 26), VT_DATE, kFlags, kGerman); break;
    case kLineRowTimeFirst: SetFromText(values, type_, Columns(text, 0, 7), VT_DATE, kFlags, kGerman); break;
    case kLineCycleEnd: {
      SetFromText(values, kClosingTime, Columns(text, 19, 26), VT_DATE, kFlags, kGerman);
      // The time fills columns 19 to 26 and a blank follows, so the closing text starts in column
      // 28.
      const std::string_view rest = text.size() > 28 ? Trimmed(text.substr(28)) : std::string_view();
      SetFromText(values, kClosingText, rest, VT_BSTR, kFlags, kEnglish);
      // Only the whole text counts, in either case of letters: "ok" gives 1, "Error 12" or no text
      // gives 0. The value is set for every closing line.
      CComVariant ended_well(static_cast<BYTE>(Upper(rest) == "OK" ? 1 : 0));
      values.Set(kEndedWell, ended_well);
      break;
    }
    default: break;
  }
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const LineType type = TypeOf(FirstLine(data, length));
  // An empty pointer tells the caller to make a plain line token instead.
  if (type == 0) return {};
  return MakeManagedAs<CToken, CTokenDacInfo>(data, length, type);
}

}  // namespace kelo::parsers::dac
