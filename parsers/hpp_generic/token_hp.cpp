#include "parsers/hpp_generic/token_hp.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetimespan.h"
#include "parsers/hpp_generic/hpp_generic_family.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hpp {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr std::size_t kStatusField = 4;
constexpr LONG kNoValue = -1;

struct MeasurementField {
  std::size_t index;
  const char* sensor;
};
constexpr MeasurementField kMeasurementFields[] = {
    {1, kHpSensor01}, {2, kHpSensor02}, {5, kHpSensor03}, {6, kHpSensor04}, {7, kHpSensor05}, {8, kHpSensor06},
};
constexpr const char* kKeloSensors[] = {kHpSensor10, kHpSensor11, kHpSensor12};

struct Key {
  const char* text;
  HpTokenKind kind;
  HpKelo what;
};

// clang-format off
constexpr Key kKeys[] = {
    {"Port", kHpInfo, HpKelo::kValues},
    {"ADC", kHpData, HpKelo::kValues},
    {"<KELO>", kHpKelo, HpKelo::kValues},
    {"<INFO>Serial:", kHpKelo, HpKelo::kSerialNumber},
    {"<INFO>Serial :", kHpKelo, HpKelo::kSerialNumber},
    {"<INFO>Last Calib:", kHpKelo, HpKelo::kLastCalibration},
    {"<INFO>Last Calib :", kHpKelo, HpKelo::kLastCalibration},
    {"<INFO>Version:", kHpKelo, HpKelo::kVersion},
    {"<INFO>Version :", kHpKelo, HpKelo::kVersion},
};
// clang-format on

std::string TrimmedLeft(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// A hexadecimal number of 32 bits with an optional sign; none for any other
// text, an empty one included.
std::optional<LONG> HexValue(const std::string& field) {
  const std::string text = TrimmedText(field);
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digits) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i) {
    if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return std::nullopt;
  }
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 16);
  if (errno == ERANGE || value > 0xFFFFFFFFLL || value < -0x80000000LL) return std::nullopt;
  return static_cast<LONG>(static_cast<ULONG>(value));
}

// Days since 1 January 2000; none for 0, a text that is no number, or a
// date beyond the calendar.
std::optional<COleDateTime> DateOfDays(const std::string& field) {
  const std::string text = TrimmedText(field);
  char* end = nullptr;
  errno = 0;
  const long long days = std::strtoll(text.c_str(), &end, 10);
  constexpr long long kDaysWithinCalendar = 2900000;
  if (text.empty() || *end != '\0' || errno == ERANGE || days == 0) return std::nullopt;
  if (days > kDaysWithinCalendar || days < -kDaysWithinCalendar) return std::nullopt;
  COleDateTime date = COleDateTime(2000, 1, 1, 0, 0, 0) + COleDateTimeSpan(static_cast<LONG>(days), 0, 0, 0);
  if (date.GetStatus() != COleDateTime::valid || date.GetYear() < 100 || date.GetYear() > 9999) return std::nullopt;
  return date;
}

}  // namespace

ULONG StageOfStatusWord(ULONG word) {
  if ((word & 1) == 0) return kHpEndOfCycle;
  switch ((word >> 1) & 0xF) {
    case 0: return kHpStart;
    case 1: return kHpHeating;
    case 2: return kHpSterilising;
    case 4: return kHpCooling;
    default: return kHpEndOfCycle;
  }
}

CTokenHpInfo::CTokenHpInfo(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = TrimmedLeft(LineOf(data, length));
  SetText(TrimmedText(line));
  const std::optional<std::string> field = FieldAt(line, ' ', kStatusField);
  if (!field) return;
  if (const std::optional<LONG> word = HexValue(*field)) stage_ = StageOfStatusWord(static_cast<ULONG>(*word));
}

CTokenHpData::CTokenHpData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string text = LineOf(data, length);
  SetText(TrimmedText(text));
  const std::string line = TrimmedLeft(text.empty() ? text : text.substr(1));
  CSensorsValueMap samples;
  for (const MeasurementField& field : kMeasurementFields) {
    const std::optional<std::string> found = FieldAt(line, ' ', field.index);
    const std::optional<LONG> value = found ? HexValue(*found) : std::nullopt;
    if (!value) return;
    if (*value != kNoValue) samples.Set(field.sensor, static_cast<ULONG>(*value));
  }
  for (const auto& [sensor, value] : samples.Items()) MutableSamples().Set(sensor, value);
  readable_ = true;
}

CTokenHpKelo::CTokenHpKelo(const char* data, unsigned length, HpKelo what) : what_(what) {
  SetUnitLength(length);
  const std::string line = TrimmedText(LineOf(data, length));
  SetText(line);
  const std::string value = TrimmedText(FieldAt(line, ':', 1).value_or(std::string()));
  switch (what) {
    case HpKelo::kValues:
      for (std::size_t i = 0; i < std::size(kKeloSensors); ++i) {
        if (auto field = FieldAt(line, ' ', i + 1)) SetIntegerSample(MutableSamples(), kKeloSensors[i], *field);
      }
      break;
    case HpKelo::kSerialNumber: serial_number_ = value; break;
    case HpKelo::kLastCalibration: last_calibration_ = DateOfDays(value); break;
    case HpKelo::kVersion: break;
  }
}

bool CTokenHpRubbish::GetReply(VARIANT* out) {
  if (out == nullptr) return false;
  return SUCCEEDED(CComVariant(u"S").Detach(out));
}

CTokenPtr RecogniseHp(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit(data, length);
  for (const Key& key : kKeys) {
    if (!ContainsNoCase(unit, key.text)) continue;
    switch (key.kind) {
      case kHpInfo: return MakeManagedAs<CToken, CTokenHpInfo>(data, length);
      case kHpData: return MakeManagedAs<CToken, CTokenHpData>(data, length);
      default: return MakeManagedAs<CToken, CTokenHpKelo>(data, length, key.what);
    }
  }
  return {};
}

}  // namespace kelo::parsers::hpp
