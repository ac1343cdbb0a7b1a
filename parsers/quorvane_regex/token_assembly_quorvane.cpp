/*
 * Turns the captures of one matched line into token values and queued samples. The framework calls
 * OnMatch once per group; groups from 2 up are stored, and group 1, the line's code, sends them to
 * the handler of that kind of line. Group 1 must therefore come after the others, with no group 0
 * in between, since that empties the store. M01 opens a cycle and the status codes 2 to 4 end it;
 * both discard the gathered samples. D lines write into one shared token, of which D01 queues a
 * copy.
 */
#include "parsers/quorvane_regex/token_assembly_quorvane.h"

#include <cmath>
#include <cstdlib>

#include "parsers/framework/token_value.h"
#include "parsers/framework/whole_sample.h"
#include "parsers/quorvane_regex/quorvane_expressions.h"
#include "parsers/quorvane_regex/quorvane_regex_family.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::quorvane {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueSucceeded;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::kTrimBoth;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Locales of the values: times of day and dates are German, numbers and
// texts English.
constexpr LCID kGerman = 7;
constexpr LCID kGermanGermany = 0x407;
constexpr LCID kEnglish = 9;
// Decimal samples are stored in thousandths.
constexpr double kDecimalFactor = 1000.0;

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The UTF-8 form of "ü" as the one byte of the ANSI code page.
std::string WithSingleByteUmlaut(const char* text) {
  // Looking at p[1] stays inside the text, because at the last character it is the terminating
  // zero. Other UTF-8 sequences pass through byte by byte.
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '\xC3' && p[1] == '\xBC') {
      out.push_back('\xFC');
      ++p;
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

// A time of day read under the locale, or nothing.
bool ReadTime(const std::string& text, LCID locale, DATE& time) {
  // The token value does the parsing, and any type but VT_DATE means the text was no time. On
  // failure the output is left untouched, so callers preset it.
  CTokenValueTime value(text.c_str(), locale);
  if (value.GetValue().vt != VT_DATE) return false;
  time = value.GetValue().date;
  return true;
}

// A column's sample: an empty column is 0, a decimal number is stored in
// thousandths (truncated), a whole number as it is.
bool ReadSample(std::string text, ULONG& sample) {
  if (text.empty()) {
    sample = 0;
    return true;
  }
  // Under the English locale a comma groups thousands, so "12,5" has to become "12.5" before it is
  // converted.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  CComVariant source(text.c_str());
  CComVariant number;
  // Whole numbers are converted directly to 32 bits without scaling; one above 4294967295 fails,
  // and the sensor then keeps its previous sample.
  if (text.find('.') == std::string::npos) {
    if (FAILED(VariantChangeTypeEx(&number, &source, kEnglish, 0, VT_UI4))) return false;
    sample = number.ulVal;
    return true;
  }
  if (FAILED(VariantChangeTypeEx(&number, &source, kEnglish, 0, VT_R8))) return false;
  const double scaled = kelo::parsers::WholeSample(number.dblVal * kDecimalFactor, kelo::parsers::kDoubleReading);
  // The negated form also refuses NaN, which fails both comparisons. A value out of range must not
  // reach the cast, whose result would be undefined. The limit corresponds to a reading of
  // 4294967.295.
  if (!(scaled >= 0.0 && scaled <= 4294967295.0)) return false;
  sample = static_cast<ULONG>(scaled);
  return true;
}

}  // namespace

CTokenAssemblyQuorvane::CTokenAssemblyQuorvane(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyQuorvane::OnMatch(const char* text, int tokenId, int group) {
  if (group >= 2) {
    if (tokenId == kOtherLine) return;
    captures_[group] = GetDeviceSubtype() == kSubtypeRawUtf8 ? std::string(text) : WithSingleByteUmlaut(text);
    return;
  }
  if (group == 0) {
    captures_.clear();
    return;
  }
  // "01" gives 1. Text without a leading number gives 0, a code for which no handler has a case.
  int code = std::atoi(text);
  switch (tokenId) {
    case kIdentityLine: OnIdentity(code); break;
    case kStatusLine: OnStatus(code); break;
    case kSampleLine: OnSample(code); break;
    case kProgramLine: OnProgram(code); break;
    case kEventLine:
    case kTextLine: EmitValue(CTokenValueText(TimeAndText().c_str(), kTrimBoth)); break;
    default: break;  // the framework marks the line as seen
  }
}

void CTokenAssemblyQuorvane::OnIdentity(int code) {
  const std::string& value = Capture(2);
  switch (code) {
    case 1:
      // A new cycle: it ends one still running, and nothing of the last
      // cycle decides about its first sample.
      first_sample_ = true;
      start_time_ = 0.0;
      samples_.Reset();
      EmitValue(CTokenValueRunning(false));
      EmitValue(CTokenValueRunning(true));
      EmitValue(CTokenValueSucceeded(false));
      EmitValue(CTokenValueDeviceId(value.c_str()));
      break;
    case 6:
      // An unreadable start time falls back to midnight, and no time of day is earlier than that,
      // so no sample is dropped on its account.
      if (!ReadTime(value, kGerman, start_time_)) start_time_ = 0.0;
      if (!Trimmed(value).empty()) EmitValue(CTokenValueTimeStart(value.c_str(), kGermanGermany));
      break;
    case 7:
      if (!Trimmed(value).empty()) EmitValue(CTokenValueDateStart(value.c_str(), kGermanGermany));
      break;
    default: break;
  }
}

// The full text goes out first, then the parts. "S02 10:30:00 Cycle OK" gives text, time, result,
// success and end of running, in that order. Codes 3 and 4 end the cycle without success; any
// other code names a stage.
void CTokenAssemblyQuorvane::OnStatus(int code) {
  EmitValue(CTokenValueText(TimeAndText().c_str(), kTrimBoth));
  const std::string& time = Capture(2);
  std::string text = Trimmed(Capture(3));
  if (code >= 2 && code <= 4) {
    if (!Trimmed(time).empty()) EmitValue(CTokenValueTime(time.c_str(), kGermanGermany));
    if (!text.empty()) EmitValue(CTokenValueResult(text.c_str()));
    EmitEnd(code == 2);
  } else if (!text.empty()) {
    EmitValue(CTokenValueStageExt(text.c_str()));
  }
}

void CTokenAssemblyQuorvane::EmitEnd(bool succeeded) {
  if (succeeded) EmitValue(CTokenValueSucceeded(true));
  EmitValue(CTokenValueRunning(false));
  samples_.Reset();
}

void CTokenAssemblyQuorvane::OnSample(int code) {
  if (!samples_) samples_ = MakeManaged<CTokenGeneric>();
  if (code != 1 && code != 2) return;
  // Code 1 starts at index 0 and code 2 at index 14, the first sensor of the second group.
  std::size_t first_sensor = static_cast<std::size_t>(code - 1) * kSensorsPerGroup;
  std::size_t column = 0;
  // Columns are counted by stored entries, not by group number. This relies on unmatched columns
  // arriving as empty captures; a gap would shift later values to the wrong sensors.
  for (auto it = captures_.lower_bound(kFirstValueGroup); it != captures_.end() && column < kSensorsPerGroup;
       ++it, ++column) {
    ULONG sample = 0;
    if (ReadSample(it->second, sample)) samples_->ByName().Set(kSensors[first_sensor + column].identifier, sample);
  }
  if (code != 1) return;
  const std::string& time = Capture(2);
  DATE at = 0.0;
  bool before_start = first_sample_ && ReadTime(time, kGerman, at) && at < start_time_;
  // Cleared whether or not the sample is dropped, so at most one is lost per cycle. After
  // midnight, later samples have smaller times than the start and must still go out. The values of
  // a dropped sample stay in samples_.
  first_sample_ = false;
  if (before_start) return;
  // The sample goes out as a copy: later D lines go on writing into the
  // token under construction while this one waits in the queue.
  CManagedObjectPtr<CTokenGeneric> sample = MakeManaged<CTokenGeneric>();
  for (const auto& [sensor, value] : samples_->ByName().Items()) sample->ByName().Set(sensor, value);
  if (!Trimmed(time).empty()) sample->AddValue(CTokenValueTime(time.c_str(), kGerman));
  QueueToken(sample.Get());
}

void CTokenAssemblyQuorvane::OnProgram(int code) {
  const std::string& value = Capture(2);
  if (code == 1) {
    EmitValue(CTokenValueProgramName(value.c_str()));
  } else if (code == 4) {
    std::string counter = Trimmed(value);
    if (!counter.empty()) EmitValue(CTokenValueCycleCounter(counter.c_str()));
  }
}

// The reference points into captures_ and holds until the next group 0 clears the map.
const std::string& CTokenAssemblyQuorvane::Capture(int group) const {
  static const std::string kNone;
  auto it = captures_.find(group);
  return it != captures_.end() ? it->second : kNone;
}

// For "T01 Notiz" the time is empty and the text stands alone. A time without text leaves a
// trailing blank, which kTrimBoth removes at the callers.
std::string CTokenAssemblyQuorvane::TimeAndText() const {
  const std::string& time = Capture(2);
  return time.empty() ? Capture(3) : time + " " + Capture(3);
}

}  // namespace kelo::parsers::quorvane
