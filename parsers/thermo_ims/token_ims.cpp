/*
 * Turns one line of text into a typed token: RecogniseIms picks the kind by keyword, and the
 * token's constructor splits the line at blanks and converts its fields. The conversions share one
 * helper that gives an empty value for a missing or unreadable field, so a damaged line still
 * yields a token, with those values left out.
 */
#include "parsers/thermo_ims/token_ims.h"

#include <vector>

#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_values.h"
#include "parsers/thermo_ims/thermo_ims_family.h"

namespace kelo::parsers::ims {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// The order of the rows matters: a line with both Status and Error is a Status line.
constexpr KeywordRow kKeywords[] = {
    {"Status", kKindStatus}, {"ADD", kKindAdd}, {"ID_IMS", kKindId}, {"Daten", kKindData}, {"Error", kKindError}};

constexpr ULONG kFirstRunningCode = 3;
constexpr ULONG kLastRunningCode = 9;
constexpr ULONG kStageOfFirstCode = 5;
// The degree sign in the device's code page.
constexpr char kDegree = '\xB0';

// The line's fields, leading blanks skipped.
std::vector<std::string> FieldsOf(const std::string& line) {
  return Split(std::string(Trimmed(line)), ' ');
}

std::string Trim(const std::string& text) { return std::string(Trimmed(text)); }

// The value of one field as `type` under the locale; VT_EMPTY when the
// field is missing or does not convert.
CComVariant ValueOf(const std::vector<std::string>& fields, std::size_t index, VARTYPE type, LCID locale) {
  // The map is a scratch container for the shared text conversion; key 0 has no meaning beyond
  // this function. The result is copied out before the map goes.
  CProcessValueMap values;
  if (!SetValueFromText(values, 0, FieldOf(fields, index), type, locale)) return {};
  const VARIANT* value = values.Find(0);
  return value != nullptr ? CComVariant(*value) : CComVariant();
}

std::optional<std::uint32_t> UnsignedOf(const std::vector<std::string>& fields, std::size_t index) {
  const CComVariant value = ValueOf(fields, index, VT_UI4, kEnglish);
  // ulVal is read only once the type shows that the variant holds it.
  if (value.vt != VT_UI4) return std::nullopt;
  return value.ulVal;
}

}  // namespace

// Code 3 gives stage 5 (Pre-vacuum), 6 gives 5 + (6 - 3) = 8 (Sterilisation) and 9 gives 11; codes
// 2 and 10 give none. IsRunning relies on this range too, so changing it also changes what starts
// and ends a cycle.
std::optional<ULONG> StageOfStatus(std::uint32_t code) {
  if (code < kFirstRunningCode || code > kLastRunningCode) return std::nullopt;
  return kStageOfFirstCode + (code - kFirstRunningCode);
}

CTokenImsStatus::CTokenImsStatus(const std::string& line, unsigned length)
    : CTokenIms(length), code_(UnsignedOf(FieldsOf(line), 2)) {}

CTokenImsAdd::CTokenImsAdd(const std::string& line, unsigned length) : CTokenIms(length) {
  const std::vector<std::string> fields = FieldsOf(line);
  const CComVariant time = ValueOf(fields, 1, VT_DATE, kGerman);
  // A default COleDateTime counts as valid, so without this a line with no readable time would
  // pass for midnight.
  time_.SetStatus(COleDateTime::invalid);
  if (time.vt == VT_DATE) time_ = COleDateTime(time.date);
  const char* keys[] = {kSensor01, kSensor02, kSensor03};
  // Readings sit in fields 2 to 4, and each goes to its own sensor key, so a bad one does not
  // shift the others.
  for (std::size_t i = 0; i < 3; ++i) SetIntegerSample(MutableSamples(), keys[i], FieldOf(fields, 2 + i));
}

CTokenImsData::CTokenImsData(const std::string& line, unsigned length) : CTokenIms(length) {
  const std::vector<std::string> fields = FieldsOf(line);
  cycle_ = UnsignedOf(fields, 1);
  // "Daten 17 a b 134 5 Universal" has the program in field 6, 134 in field 4 and 5 in field 5,
  // which gives "Universal, 134°, 5 min".
  program_ = Trim(FieldOf(fields, 6));
  const std::string temperature = Trim(FieldOf(fields, 4));
  const std::string minutes = Trim(FieldOf(fields, 5));
  if (!temperature.empty()) program_ += ", " + temperature + kDegree;
  if (!minutes.empty()) program_ += ", " + minutes + " min";
}

CTokenPtr RecogniseIms(const char* data, unsigned length) {
  const std::string line = UnitText(data, length);
  switch (FindKeywordKind(kKeywords, line, CTokenStream::kKindRubbish)) {
    case kKindStatus: return MakeManagedAs<CToken, CTokenImsStatus>(line, length);
    case kKindAdd: return MakeManagedAs<CToken, CTokenImsAdd>(line, length);
    // Only the second word is the identity, while an Error line below keeps its whole text.
    case kKindId: return MakeManagedAs<CToken, CTokenImsText>(kKindId, Trim(FieldOf(FieldsOf(line), 1)), length);
    case kKindData: return MakeManagedAs<CToken, CTokenImsData>(line, length);
    case kKindError: return MakeManagedAs<CToken, CTokenImsText>(kKindError, Trim(line), length);
    default: return MakeManagedAs<CToken, CTokenStreamRubbish>(data, length);
  }
}

}  // namespace kelo::parsers::ims
