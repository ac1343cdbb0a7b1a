/*
 * Turns one line of the printout into a token. Recognise picks the token class by length and by a
 * leading date shape, and the chosen constructor takes the line apart with LineOf and Fields,
 * reads fields by position through Field and stores what it could read. A field that is missing or
 * unreadable leaves its key unset and does not stop the rest of the line. The measurement's stage
 * and outcome are not stored but worked out on request from the status word and the phase word.
 */
#include "parsers/lautenschlaeger/token_lautenschlaeger.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "parsers/framework/whole_sample.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::lautenschlaeger {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr LCID kGerman = 7;
constexpr LCID kEnglish = 9;
// Equals the ten characters of a date shaped "99.99.9999", so a unit that passes this limit is
// long enough for StartsWithDate.
constexpr unsigned kShortestUnit = 10;

// The unit's line without its line feed (and a carriage return the options
// kept); the whole unit is consumed.
std::string LineOf(const char* data, unsigned length) {
  std::string line(data, length);
  const std::size_t end = line.find('\n');
  if (end != std::string::npos) line.resize(end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Empty fields are kept so that positions stay fixed: "a;;b" gives three fields and "a;" gives
// two. An empty line gives one empty field, so the result is never empty.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = line.find(';', begin);
    fields.push_back(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return fields;
    begin = end + 1;
  }
}

// Lets the constructors ask for any position without checking the line's length: a short line
// reads as empty text there, which every reader of a field treats as absent.
std::string Field(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? TrimmedText(fields[index]) : std::string();
}

bool ToDate(const std::string& text, COleDateTime& date) {
  return !text.empty() && date.ParseDateTime(text.c_str(), 0, kGerman) && date.GetStatus() == COleDateTime::valid;
}

// Trimmed text under the key, read as `type`; an empty or unreadable text
// stores nothing.
void SetFromText(CProcessValueMap& values, int key, const std::string& text, VARTYPE type) {
  if (text.empty()) return;
  CComVariant source(text.c_str());
  if (type == VT_BSTR) {
    values.Set(key, source);
    return;
  }
  // The conversion fixes English, so the result does not depend on the locale of the machine.
  CComVariant typed;
  if (SUCCEEDED(VariantChangeTypeEx(&typed, &source, kEnglish, 0, type))) values.Set(key, typed);
}

// A decimal number (English), multiplied by the factor and truncated toward
// zero (WholeSample); false for a missing or unreadable field.
bool ReadSample(const std::string& text, double factor, ULONG& sample) {
  if (text.empty()) return false;
  CComVariant source(text.c_str());
  CComVariant number;
  if (FAILED(VariantChangeTypeEx(&number, &source, kEnglish, 0, VT_R8))) return false;
  const double value = kelo::parsers::WholeSample(number.dblVal * factor, kelo::parsers::kDoubleReading);
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // refused too.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return false;
  // Goes through LONG because converting a negative double straight to an unsigned type is
  // undefined. With factor 10, "134.56" gives 1345 and "-12.5" gives -125, stored as 0xFFFFFF83.
  sample = static_cast<ULONG>(static_cast<LONG>(value));
  return true;
}

// A number that 32 bits hold, signed or (a status word) unsigned; one that
// they do not is as unreadable as no number, not cut to its low bits.
bool ReadInteger(const std::string& text, int base, LONG& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise refuse a good number.
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), &end, base);
  if (end == text.c_str() || errno == ERANGE || parsed < INT32_MIN || parsed > UINT32_MAX) return false;
  // Keeps the 32 bits of a value above the signed range: hexadecimal "FFFFFFFF" is stored as -1,
  // and a cast back to ULONG restores it.
  value = static_cast<LONG>(static_cast<ULONG>(parsed));
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xFC) {
      c = static_cast<char>(0xDC);  // ue in the code page of the printout
    } else {
      c = static_cast<char>(std::toupper(byte));
    }
  }
  return text;
}

// Checks the shape alone, not the calendar: "99.99.2020" passes and makes a summary, whose start
// and end then stay unset if the date cannot be parsed.
bool StartsWithDate(const char* data, unsigned length) {
  static constexpr char kShape[] = "99.99.9999";
  if (length < sizeof(kShape) - 1) return false;
  for (std::size_t i = 0; i + 1 < sizeof(kShape); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(data[i])) != 0;
    if (kShape[i] == '9' ? !digit : data[i] != '.') return false;
  }
  return true;
}

}  // namespace

CTokenLautenschlaegerSummary::CTokenLautenschlaegerSummary(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = LineOf(data, length);
  SetText(line);
  const std::vector<std::string> fields = Fields(line);
  // Stays zero when the third field cannot be read, so the end then equals the start.
  COleDateTimeSpan duration(0, 0, 0, 0);
  COleDateTime span_date;
  if (ToDate(Field(fields, 2), span_date)) {
    // The duration is written as a time of day, so only its clock parts count. A start of
    // 12.03.2021 23:40:00 with 00:45:00 ends on 13.03.2021 at 00:25:00.
    duration = COleDateTimeSpan(0, span_date.GetHour(), span_date.GetMinute(), span_date.GetSecond());
  }
  COleDateTime start;
  if (ToDate(Field(fields, 0) + " " + Field(fields, 1), start)) {
    MutableValues().Set(kStart, CComVariant(static_cast<DATE>(start), VT_DATE));
    MutableValues().Set(kEnd, CComVariant(static_cast<DATE>(start + duration), VT_DATE));
  }
  SetFromText(MutableValues(), kSerialText, Field(fields, 4), VT_BSTR);
  SetFromText(MutableValues(), kCycleNumber, Field(fields, 5), VT_UI4);
  SetFromText(MutableValues(), kProgramName, Field(fields, 12), VT_BSTR);
}

CTokenLautenschlaegerMeasurement::CTokenLautenschlaegerMeasurement(const char* data, unsigned length,
                                                                   const Deliverable& deliverable) {
  SetUnitLength(length);
  const std::string line = LineOf(data, length);
  SetText(line);
  const std::vector<std::string> fields = Fields(line);
  ULONG sample = 0;
  // Temperatures are kept in tenths, pressures as the whole number printed. The deliverable
  // decides under which keys the two samples go.
  if (ReadSample(Field(fields, 2), 10, sample)) MutableSamples().Set(deliverable.temperature_key, sample);
  if (ReadSample(Field(fields, 3), 1, sample)) MutableSamples().Set(deliverable.pressure_key, sample);
  struct Integer {
    std::size_t field;
    int base;
    MeasurementKey key;
  };
  // Field position, number base and key of each integer. Only the status word is hexadecimal; read
  // as decimal, "0A000000" would stop at the A and give 0.
  static constexpr Integer kIntegers[] = {
      {0, 10, kElapsedSeconds}, {1, 10, kField1}, {4, 10, kField4}, {5, 16, kStatusWord}};
  for (const Integer& integer : kIntegers) {
    LONG value = 0;
    if (ReadInteger(Field(fields, integer.field), integer.base, value)) MutableValues().Set(integer.key, CComVariant(value));
  }
  if (fields.size() > 6) phase_ = fields[6];
}

// A value that was never stored reads as 0, so a line without a status word has not passed and
// takes its stage from the phase word.
LONG CTokenLautenschlaegerMeasurement::GetInteger(MeasurementKey key) const {
  const VARIANT* value = Values().Find(key);
  return value != nullptr && value->vt == VT_I4 ? value->lVal : 0;
}

bool CTokenLautenschlaegerMeasurement::HasPassed() const {
  return (static_cast<ULONG>(GetInteger(kStatusWord)) >> 24) == 0x0A;
}

ULONG CTokenLautenschlaegerMeasurement::GetStage() const {
  const ULONG top = static_cast<ULONG>(GetInteger(kStatusWord)) >> 24;
  // These three codes end the cycle whatever the phase word says, but HasPassed accepts 0x0A
  // alone.
  if (top == 0x0A || top == 0x0B || top == 0x1E) return kStageEnd;
  struct Phase {
    const char* word;
    Stage stage;
  };
  // Words are in capitals because the phase goes through Upper first. The literal with \xDC is
  // split in two since the F that follows would otherwise be read as part of the hexadecimal
  // escape.
  static constexpr Phase kPhases[] = {
      {"DRUCK-DAMPF", kStagePreTreatment}, {"VAKUUM", kStagePreTreatment},    {"STEIGEZEIT", kStagePreTreatment},
      {"STERILISIEREN", kStageSterilisation}, {"ABSAUGEN", kStagePostTreatment}, {"TROCKNEN", kStagePostTreatment},
      {"BEL\xDC" "FTEN", kStagePostTreatment}, {"STERILLUFT", kStagePostTreatment},
  };
  const std::string word = Upper(phase_);
  for (const Phase& phase : kPhases) {
    if (word == phase.word) return phase.stage;
  }
  // Also the answer for a line too short to have a phase word.
  return kStageRunning;
}

CTokenPtr Recognise(const char* data, unsigned length, const Deliverable& deliverable) {
  if (data == nullptr || length < kShortestUnit) return {};
  if (StartsWithDate(data, length)) return MakeManagedAs<CToken, CTokenLautenschlaegerSummary>(data, length);
  return MakeManagedAs<CToken, CTokenLautenschlaegerMeasurement>(data, length, deliverable);
}

}  // namespace kelo::parsers::lautenschlaeger
