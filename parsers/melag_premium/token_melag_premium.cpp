/*
 * Sorts one line of a printout into a token and reads its values. Recognise tries the kinds of
 * line in a fixed order and builds the first that fits; what fits none becomes a rubbish token
 * that still carries the text. The constructors then cut the line up: info lines through the
 * functions in kInfoFields, data lines by the position of their words. A value that cannot be read
 * is left out of the token, so whoever looks one up must expect null.
 */
#include "parsers/melag_premium/token_melag_premium.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/atl/ccomvariant.h"
#include "parsers/melag_premium/melag_premium_family.h"
#include "parsers/melag_stream/melag_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::melag_premium {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::melag_stream;
using namespace kelo::parsers::stream;

// Empty when the character is missing, whereas UpTo then gives the whole text.
std::string AfterFirst(const std::string& text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string::npos ? std::string() : text.substr(at + 1);
}

std::string UpTo(const std::string& text, char c) { return text.substr(0, text.find(c)); }

// Where in an info line the value of each key stands.
std::string SecondWordAfterColon(const std::string& line) {
  // In "80 Serien-Nr.:A12:x" the second word is "Serien-Nr.:A12:x"; the part after its first colon
  // is "A12:x", and up to the next colon that leaves "A12".
  return UpTo(AfterFirst(FieldOf(Split(line, ' '), 1), ':'), ':');
}
std::string AfterLastColon(const std::string& line) {
  const std::size_t at = line.rfind(':');
  return at == std::string::npos ? std::string() : line.substr(at + 1);
}
std::string BetweenColons(const std::string& line) { return UpTo(AfterFirst(line, ':'), ':'); }
std::string WordAfterColon(const std::string& line) {
  std::string rest = AfterFirst(line, ':');
  // Without this the blank after the colon would end the word at once and the time would come out
  // empty.
  rest.erase(0, rest.find_first_not_of(' '));
  return UpTo(rest, ' ');
}
// "42 Druck = nein" gives " Druck ", and "42 = ja" gives a single blank, which the token's
// constructor trims to nothing.
std::string BeforeEquals(const std::string& line) {
  const std::size_t space = line.find(' ');
  return space == std::string::npos ? std::string() : UpTo(line.substr(space), '=');
}
std::string WholeLine(const std::string& line) { return line; }

struct InfoField {
  USHORT standard_code;  // 0: not in the standard printout
  USHORT therm_code;
  InfoKey key;
  // Gets the line with its double spaces already reduced; the result may keep blanks at its ends,
  // which the caller trims.
  std::string (*value)(const std::string& line);
  VARTYPE type;
  LCID locale;
};

// The same code can mean different things: 30 is the cycle counter on the standard printout and
// the date on the other. The date is read with the German locale because it is printed day first,
// as in 24.12.2010.
constexpr InfoField kInfoFields[] = {
    {80, 80, kSerialNumber, SecondWordAfterColon, VT_BSTR, kEnglish},
    {30, 35, kCycleCounter, AfterLastColon, VT_UI4, kEnglish},
    {25, 30, kDate, BetweenColons, VT_DATE, kGerman},
    {65, 65, kStartTime, WordAfterColon, VT_DATE, kEnglish},
    {70, 70, kEndTime, WordAfterColon, VT_DATE, kEnglish},
    {15, 15, kProgramName, BetweenColons, VT_BSTR, kEnglish},
    {42, 40, kParameters, BeforeEquals, VT_BSTR, kEnglish},
    {0, 95, kFaultLine, WholeLine, VT_BSTR, kEnglish},
};

struct PhaseStage {
  const char* prefix;
  ULONG stage;
};

// No prefix here begins another, so the order of the entries does not matter. SS needs its number,
// since SS01 and SS02 belong to different stages.
constexpr PhaseStage kPhaseStages[] = {
    {"SK", kStagePreTreatment},   {"SF", kStagePreTreatment},   {"SH", kStagePreTreatment},
    {"SS01", kStageSterilisation}, {"SS02", kStagePostTreatment}, {"SA", kStagePostTreatment},
    {"ST", kStagePostTreatment},  {"SB", kStagePostTreatment},  {"SP", kStagePostTreatment},
};

ULONG StageOfPhase(const std::string& phase) {
  const std::string upper = Upper(phase);
  for (const PhaseStage& entry : kPhaseStages) {
    if (upper.rfind(entry.prefix, 0) == 0) return entry.stage;
  }
  // Reached by a phase that no prefix fits, such as SS03.
  return kStageRunning;
}

// "h:m:s" as a date-time value counted in days; false for anything else.
bool ReadElapsed(const std::string& text, CComVariant& value) {
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 3) return false;
  long seconds = 0;
  for (const std::string& part : parts) {
    if (part.empty() || part.size() > 6 || !std::all_of(part.begin(), part.end(), ::isdigit)) return false;
    // Each part moves the earlier ones up by a factor of 60: 00:10:00 becomes 0, 10 and then 600
    // seconds, which is 600 / 86400 of a day.
    seconds = seconds * 60 + std::strtol(part.c_str(), nullptr, 10);
  }
  value = CComVariant(static_cast<double>(seconds) / 86400, VT_DATE);
  return true;
}

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsStandardData(const char* d, unsigned length) {
  // The length is tested first because d[4] is read. The fourth character may be anything, so both
  // "SS01 " and "SK-  " fit.
  return length > 4 && IsUpper(d[0]) && IsUpper(d[1]) && (IsDigit(d[2]) || d[2] == '-') && d[4] == ' ';
}
bool IsThermData(const char* d, unsigned length) {
  // The fifth character is not looked at; the blank has to be the sixth, as in "A1B2" followed by
  // two spaces.
  return length > 5 && IsUpper(d[0]) && IsDigit(d[1]) && IsUpper(d[2]) && IsDigit(d[3]) && d[5] == ' ';
}

}  // namespace

CTokenMelagLine::CTokenMelagLine(const char* data, unsigned length, int kind) : kind_(kind) {
  std::string unit = UnitText(data, length);
  // The length has to be taken before the string is moved into the token.
  SetUnitLength(static_cast<unsigned>(unit.size()));
  SetText(std::move(unit));
}

CTokenMelagStage::CTokenMelagStage(const char* data, unsigned length) : CTokenMelagLine(data, length, kKindStage) {
  const std::string line = ReduceDoubleSpaces(LineOf(data, length));
  SetValueFromText(MutableValues(), kStageName, TrimmedText(AfterFirst(line, ' ')), VT_BSTR, kEnglish);
}

CTokenMelagInfo::CTokenMelagInfo(const char* data, unsigned length, LONG printout)
    : CTokenMelagLine(data, length, kKindInfo) {
  const std::string line = ReduceDoubleSpaces(LineOf(data, length));
  // The third character ends the code, so "15 Programm" and "15-Programm" both give 15.
  const char separator = line.size() > 2 ? line[2] : ' ';
  if (!SetValueFromText(MutableValues(), kInfoCode, UpTo(line, separator), VT_UI2, kEnglish)) return;
  const USHORT code = Values().Find(kInfoCode)->uiVal;
  for (const InfoField& field : kInfoFields) {
    if ((printout == kPrintoutTherm ? field.therm_code : field.standard_code) != code) continue;
    // Set before the value is read, so that a line with an unreadable value still reports its key.
    value_key_ = field.key;
    SetValueFromText(MutableValues(), field.key, TrimmedText(field.value(line)), field.type, field.locale);
    return;
  }
}

CTokenMelagData::CTokenMelagData(const char* data, unsigned length, bool two_times)
    : CTokenMelagLine(data, length, kKindData) {
  std::string line = LineOf(data, length);
  line.erase(line.find_last_not_of(" \t") + 1);
  const std::vector<std::string> fields = Split(ReduceDoubleSpaces(line), ' ');
  ULONG sample = 0;
  if (ReadSample(FieldOf(fields, 4), 10, sample)) MutableSamples().Set(kSensors[0].key, sample);
  if (!two_times && ReadSample(FieldOf(fields, 3), 1, sample)) MutableSamples().Set(kSensors[1].key, sample);
  const std::string phase = TrimmedText(FieldOf(fields, 0));
  SetValueFromText(MutableValues(), kPhase, phase, VT_BSTR, kEnglish);
  CComVariant elapsed;
  if (ReadElapsed(TrimmedText(FieldOf(fields, 1)), elapsed)) MutableValues().Set(kFirstTime, elapsed);
  if (two_times && ReadElapsed(TrimmedText(FieldOf(fields, 2)), elapsed)) MutableValues().Set(kSecondTime, elapsed);
  if (!two_times) stage_ = StageOfPhase(phase);
}

CTokenPtr Recognise(const char* data, unsigned length, LONG printout) {
  if (data == nullptr) return {};
  // Only the first ten characters are compared, so a longer row of dashes begins a cycle too.
  if (length > 9 && std::strncmp(data, "----------", 10) == 0) {
    return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindBegin);
  }
  if (length > 1 && data[0] == '.' && data[1] == '\n') {
    return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindEnd);
  }
  if (length > 3 && std::strncmp(data, "--> ", 4) == 0) return MakeManagedAs<CToken, CTokenMelagStage>(data, length);
  if (length > 2 && IsDigit(data[0]) && IsDigit(data[1]) && (data[2] == ' ' || data[2] == '-')) {
    if (printout != kPrintoutStandard && printout != kPrintoutTherm) {
      return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindRubbish);
    }
    return MakeManagedAs<CToken, CTokenMelagInfo>(data, length, printout);
  }
  // The two data forms exclude each other, since the second character must be a letter in one and
  // a digit in the other.
  if (IsStandardData(data, length)) return MakeManagedAs<CToken, CTokenMelagData>(data, length, false);
  if (IsThermData(data, length)) return MakeManagedAs<CToken, CTokenMelagData>(data, length, true);
  return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindRubbish);
}

}  // namespace kelo::parsers::melag_premium
