#include "parsers/hmc_hv/token_hv.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "parsers/hmc_hv/hmc_hv_family.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hmc {

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;
constexpr std::size_t kSampleField = 1;
constexpr std::size_t kStatusField = 8;

struct Keyword {
  const char* text;
  HvTokenKind kind;
  HvInformation information;
};

// clang-format off
constexpr Keyword kKeywords[] = {
    {"<KELO>", kHvData, kHvVersion},
    {"<INFO>Serial:", kHvInformation, kHvSerialNumber},
    {"<INFO>Serial :", kHvInformation, kHvSerialNumber},
    {"<INFO>Cyclecount:", kHvInformation, kHvCycleCounter},
    {"<INFO>Cyclecount :", kHvInformation, kHvCycleCounter},
    {"<INFO>Last Calib T1:", kHvInformation, kHvLastCalibration},
    {"<INFO>Version:", kHvInformation, kHvVersion},
};
// clang-format on

std::string ValueField(const std::string& text) { return FieldAt(text, ':', 1).value_or(std::string()); }

// Days since 1 January 2000; none for 0, a text that is no number, or a
// date beyond the calendar.
std::optional<COleDateTime> CalibrationDate(const std::string& field) {
  const std::string text = TrimmedText(field);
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

CTokenHvInfo::CTokenHvInfo(const char* data, unsigned length, HvInformation information) : information_(information) {
  SetUnitLength(length);
  const std::string text = TrimmedText(LineOf(data, length));
  SetText(text);
  switch (information) {
    case kHvSerialNumber:
    case kHvCycleCounter:
      SetValueFromText(MutableValues(), information, ValueField(text), VT_BSTR, kEnglish);
      break;
    case kHvLastCalibration:
      if (auto date = CalibrationDate(ValueField(text))) {
        MutableValues().Set(information, CComVariant(static_cast<DATE>(*date), VT_DATE));
      }
      break;
    case kHvVersion:
      break;
  }
}

CTokenHvData::CTokenHvData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = TrimmedText(LineOf(data, length));
  SetText(line);
  if (auto sample = FieldAt(line, ' ', kSampleField)) SetIntegerSample(MutableSamples(), kHvSensor01, *sample);
  // Any status but 1, a missing or unreadable one included, ends the
  // program; it says nothing of how the program went.
  const std::string status = TrimmedText(FieldAt(line, ' ', kStatusField).value_or(std::string()));
  char* end = nullptr;
  const long code = std::strtol(status.c_str(), &end, 10);
  if (!status.empty() && *end == '\0' && code == 1) status_ = HvStatus::kRunning;
}

CTokenPtr RecogniseHv(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit(data, length);
  for (const Keyword& keyword : kKeywords) {
    if (!ContainsNoCase(unit, keyword.text)) continue;
    if (keyword.kind == kHvData) return CTokenPtr(new CTokenHvData(data, length));
    return CTokenPtr(new CTokenHvInfo(data, length, keyword.information));
  }
  return {};
}

}  // namespace kelo::parsers::hmc
