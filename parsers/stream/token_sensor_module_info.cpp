#include "parsers/stream/token_sensor_module_info.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::stream {

namespace {

constexpr LCID kEnglish = 9;

struct Keyword {
  const char* text;
  SensorModuleLine line;
};

// clang-format off
constexpr Keyword kKeywords[] = {
    {"<KELO>", {true, kModuleVersion}},
    {"<INFO>Serial:", {false, kModuleSerialNumber}},
    {"<INFO>Serial :", {false, kModuleSerialNumber}},
    {"<INFO>Cyclecount:", {false, kModuleCycleCount}},
    {"<INFO>Cyclecount :", {false, kModuleCycleCount}},
    {"<INFO>Last Calib T1:", {false, kModuleLastCalibration}},
    {"<INFO>Version:", {false, kModuleVersion}},
};
// clang-format on

// The text between the first colon and the next one (or the line's end).
std::string ValueField(const std::string& text) { return FieldAt(text, ':', 1).value_or(std::string()); }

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

}  // namespace

std::optional<SensorModuleLine> FindSensorModuleLine(std::string_view unit) {
  for (const Keyword& keyword : kKeywords) {
    if (ContainsNoCase(unit, keyword.text)) return keyword.line;
  }
  return std::nullopt;
}

CTokenSensorModuleInfo::CTokenSensorModuleInfo(const char* data, unsigned length, SensorModuleInformation information)
    : information_(information) {
  SetUnitLength(length);
  const std::string text = TrimmedText(LineOf(data, length));
  SetText(text);
  switch (information) {
    case kModuleSerialNumber:
    case kModuleCycleCount:
      SetValueFromText(MutableValues(), information, ValueField(text), VT_BSTR, kEnglish);
      break;
    case kModuleLastCalibration:
      if (auto date = CalibrationDate(ValueField(text))) {
        MutableValues().Set(information, CComVariant(static_cast<DATE>(*date), VT_DATE));
      }
      break;
    case kModuleVersion:
      break;
  }
}

}  // namespace kelo::parsers::stream
