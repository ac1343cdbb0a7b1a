#include "parsers/euronda_seal/token_assembly_euronda_seal.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "parsers/euronda_seal/euronda_seal_layout.h"
#include "parsers/framework/token_value.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::euronda_seal {

namespace {

// Field numbers of a line.
enum Field : std::size_t {
  kFieldDate = 0,
  kFieldTime = 1,
  kFieldFirmware = 2,
  kFieldDevice = 3,
  kFieldCounter = 4,
  kFieldTemperature = 5,
  kFieldSpeedOrTime = 6,
  kFieldForce = 7,
  kFieldLotOrSession = 8,
  kFieldUser = 9,
  kFieldResult = 10,
  kFieldCount = 11,
};

// What a status shows for a code too short to hold a type and a result.
constexpr std::uint32_t kUnknownStatusPart = 99;
constexpr int kTypeCount = 6;

std::string ModuleText(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

std::string NumberText(UINT format_id, std::uint32_t number) {
  const std::string format = ModuleText(format_id);
  char text[64];
  std::snprintf(text, sizeof(text), format.c_str(), static_cast<unsigned long>(number));
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Runs of blanks become one, then the ends are trimmed.
std::string FirmwareText(std::string text) {
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return Trimmed(text);
}

// An unsigned number in the base, after blanks and a "+"; none for a sign
// "-" or a value beyond 32 bits, which the device cannot have counted.
// Reading stops at the first other character; no digit at all reads 0.
std::optional<std::uint32_t> UnsignedIn(const std::string& text, int base) {
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) return 0;
  if (text[at] == '-') return std::nullopt;
  if (text[at] == '+') ++at;
  errno = 0;
  const char* digits = text.c_str() + at;
  if (*digits == ' ' || *digits == '\t' || *digits == '+' || *digits == '-') return 0;
  const unsigned long long value = std::strtoull(digits, nullptr, base);
  if (errno == ERANGE || value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// The date of a line. Only a four-digit year may come first: the rules of
// the date's locale read a text of two-digit groups year first, so that
// "05/03/24" would be 24 March 2005 - a wrong date rather than none.
CTokenValue DateValue(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t digits = first == std::string::npos ? 0 : text.find_first_not_of("0123456789", first) - first;
  if (digits < 4 || first + digits > text.size()) return CTokenValue(tvkDate);
  return CTokenValueDate(text.c_str(), kDateLocale);
}

// The time of a line: a text the time's locale reads as a date ("14.07.09"
// is 14 July 2009 there) is no time.
CTokenValue TimeValue(const std::string& text) {
  CTokenValueTime time(text.c_str(), kTimeLocale);
  const CComVariant& value = time.GetValue();
  if (value.vt == VT_DATE && (value.date >= 1.0 || value.date < 0.0)) return CTokenValue(tvkTime);
  return time;
}

CTokenValue TextValue(int kind, const std::string& text) { return CTokenValueString(kind, text.c_str()); }

CTokenValue EndOfRow() {
  CTokenValue end(tvkEndOfRow);
  end.SetValue(CComVariant(true));
  return end;
}

}  // namespace

CTokenAssemblyEurondaSeal::CTokenAssemblyEurondaSeal(CComParser* parser) : CTokenAssemblyCsv(parser) {
  SetSeparators(";", "", "");
}

void CTokenAssemblyEurondaSeal::OnFields(const Fields& fields) {
  if (fields.size() < kFieldCount) return;
  CTokenAssemblyData& data = Data();
  data.AddValue(DateValue(fields[kFieldDate]), 0);
  data.AddValue(TimeValue(fields[kFieldTime]), 0);
  data.AddValue(TextValue(tvkFirmware, FirmwareText(fields[kFieldFirmware])), 0);
  data.AddValue(CTokenValueDeviceId(fields[kFieldDevice].c_str()), 0);
  AddSensor(kSensorTemperature, fields[kFieldTemperature]);
  AddSensor(kSensorForce, fields[kFieldForce]);
  data.AddValue(TextValue(tvkSealUser, Trimmed(fields[kFieldUser])), 0);
  if (Model() == SealModel::kEuromatic) {
    AddEuromatic(fields);
  } else {
    AddValida(fields);
  }
  data.AddValue(EndOfRow(), 0);
  data.AddValue(CTokenValueRunning(true), 0);
}

SealModel CTokenAssemblyEurondaSeal::Model() const { return ModelOf(GetParser()); }

void CTokenAssemblyEurondaSeal::AddSensor(const char* sensor, const std::string& text) {
  Data().AddValue(CTokenValueSensorString(sensor, text.c_str(), kSampleFactor, 0), 0);
}

void CTokenAssemblyEurondaSeal::AddEuromatic(const Fields& fields) {
  CTokenAssemblyData& data = Data();
  data.AddValue(CTokenValueCycleCounter(fields[kFieldCounter].c_str()), 0);
  // An empty lot leaves the batch's lot as it was: no new batch.
  data.AddValue(TextValue(tvkSealLot, Trimmed(fields[kFieldLotOrSession])), kDataSkipEmpty);
  AddSensor(kSensorSpeed, fields[kFieldSpeedOrTime]);
  AddStatus(Trimmed(fields[kFieldResult]));
}

void CTokenAssemblyEurondaSeal::AddValida(const Fields& fields) {
  CTokenAssemblyData& data = Data();
  CTokenValue counter(tvkCycleCounter);
  if (std::optional<std::uint32_t> number = UnsignedIn(fields[kFieldCounter], 36)) {
    counter = CTokenValueCycleCounter(static_cast<int>(*number));
  }
  data.AddValue(counter, 0);
  CTokenValue session(tvkSealSession);
  if (std::optional<std::uint32_t> number = UnsignedIn(fields[kFieldLotOrSession], 16)) {
    session = CTokenValueString(tvkSealSession, static_cast<LONGLONG>(*number));
  }
  data.AddValue(session, 0);
  AddSensor(kSensorTime, fields[kFieldSpeedOrTime]);
  // 0 (or no result at all) is a good sealing; any other number, or a text
  // that is no number, a failed one.
  const std::string result = Trimmed(fields[kFieldResult]);
  char* end = nullptr;
  const long number = std::strtol(result.c_str(), &end, 10);
  const bool good = result.empty() || (end != result.c_str() && number == 0);
  data.AddValue(CTokenValueResult(ModuleText(good ? IDS_RESULT_OK : IDS_RESULT_NOK).c_str()), 0);
  if (!good) data.AddValue(CTokenValueSucceeded(false), 0);
}

void CTokenAssemblyEurondaSeal::AddStatus(const std::string& status) {
  CTokenAssemblyData& data = Data();
  std::string type;
  std::string result;
  bool good = false;
  if (status.size() < 2) {
    type = NumberText(IDS_TYPE_NUMBER, kUnknownStatusPart);
    result = NumberText(IDS_RESULT_NUMBER, kUnknownStatusPart);
  } else {
    // A character below "0" gives a negative number, shown as the device's
    // 32-bit word.
    const int type_digit = status[0] - '0';
    const int result_digit = status[1] - '0';
    if (type_digit >= 0 && type_digit <= kTypeCount) {
      type = ModuleText(IDS_TYPE_FIRST + (type_digit == 0 ? 0 : type_digit - 1));
    } else {
      type = NumberText(IDS_TYPE_NUMBER, static_cast<std::uint32_t>(type_digit));
    }
    good = result_digit == 0;
    if (result_digit == 3) {
      result = ModuleText(IDS_RESULT_OPE);
    } else if (result_digit != 0 && result_digit != 1) {
      result = NumberText(IDS_RESULT_NUMBER, static_cast<std::uint32_t>(result_digit));
    }
  }
  data.AddValue(CTokenValueResult(ModuleText(good ? IDS_RESULT_OK : IDS_RESULT_NOK).c_str()), 0);
  if (!good) data.AddValue(CTokenValueSucceeded(false), 0);
  std::string marker = Trimmed(type);
  const std::string result_text = Trimmed(result);
  if (!result_text.empty()) marker += (marker.empty() ? "" : ", ") + result_text;
  if (!marker.empty()) data.AddValue(TextValue(tvkSealMarker, marker), 0);
}

}  // namespace kelo::parsers::euronda_seal
