#include "parsers/quorvane_sensor_module/token_sm.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetimespan.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::sm {

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;
constexpr std::size_t kStateField = 8;

struct SampleField {
  std::size_t index;
  const char* sensor;
};
constexpr SampleField kSampleFields[] = {{1, kSmSensor01}, {2, kSmSensor03}, {3, kSmSensor02}};

struct Keyword {
  const char* text;
  SmTokenKind kind;
  SmInformation information;
};

// clang-format off
constexpr Keyword kKeywords[] = {
    {"<KELO>", kSmData, kSmVersion},
    {"<INFO>Serial:", kSmInformation, kSmSerialNumber},
    {"<INFO>Serial :", kSmInformation, kSmSerialNumber},
    {"<INFO>Cyclecount:", kSmInformation, kSmCycleCount},
    {"<INFO>Cyclecount :", kSmInformation, kSmCycleCount},
    {"<INFO>Last Calib T1:", kSmInformation, kSmLastCalibration},
    {"<INFO>Version:", kSmInformation, kSmVersion},
};
// clang-format on

// The text between the first colon and the next one (or the line's end).
std::string ValueField(const std::string& text) { return FieldAt(text, ':', 1).value_or(std::string()); }

}  // namespace

std::optional<COleDateTime> CalibrationDate(const std::string& days_text) {
  const std::string text = TrimmedText(days_text);
  errno = 0;
  const long long days = std::strtoll(text.c_str(), nullptr, 10);
  if (days == 0 || errno == ERANGE) return std::nullopt;
  constexpr long long kDaysWithinCalendar = 4000000;
  if (days > kDaysWithinCalendar || days < -kDaysWithinCalendar) return std::nullopt;
  COleDateTime date = COleDateTime(2000, 1, 1, 0, 0, 0) + COleDateTimeSpan(static_cast<LONG>(days), 0, 0, 0);
  if (date.GetStatus() != COleDateTime::valid || date.GetYear() > 9999 || date.GetYear() < 100) return std::nullopt;
  return date;
}

CTokenSmInfo::CTokenSmInfo(const char* data, unsigned length, SmInformation information) : information_(information) {
  SetUnitLength(length);
  const std::string text = TrimmedText(LineOf(data, length));
  SetText(text);
  if (information == kSmSerialNumber || information == kSmCycleCount) {
    SetValueFromText(MutableValues(), information, ValueField(text), VT_BSTR, kEnglish);
  } else if (information == kSmLastCalibration) {
    if (auto date = CalibrationDate(ValueField(text))) {
      MutableValues().Set(information, CComVariant(static_cast<DATE>(*date), VT_DATE));
    }
  }
}

CTokenSmData::CTokenSmData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = TrimmedText(LineOf(data, length));
  SetText(line);
  for (const SampleField& field : kSampleFields) {
    if (auto text = FieldAt(line, ' ', field.index)) SetIntegerSample(MutableSamples(), field.sensor, *text);
  }
  const std::string state = TrimmedText(FieldAt(line, ' ', kStateField).value_or(std::string()));
  char* end = nullptr;
  const long code = std::strtol(state.c_str(), &end, 10);
  running_ = !state.empty() && *end == '\0' && code == 1;
}

CTokenPtr RecogniseSm(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit(data, length);
  for (const Keyword& keyword : kKeywords) {
    if (!ContainsNoCase(unit, keyword.text)) continue;
    if (keyword.kind == kSmData) return CTokenPtr(new CTokenSmData(data, length));
    return CTokenPtr(new CTokenSmInfo(data, length, keyword.information));
  }
  return {};
}

}  // namespace kelo::parsers::sm
