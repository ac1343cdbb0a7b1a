#include "parsers/melag_seal/token_melag_seal.h"

#include <cerrno>
#include <cstdlib>

#include "parsers/melag_seal/melag_seal_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::melag_seal {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

struct Limit {
  DataKey max;
  DataKey min;
};

// The limits of the three values, in the order the limits text names them.
constexpr Limit kLimits[] = {
    {kTemperatureMax, kTemperatureMin}, {kPressureMax, kPressureMin}, {kSpeedMax, kSpeedMin}};

bool ReadInteger(const std::string& text, LONG& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || parsed > 214748364L || parsed < -214748364L) return false;
  value = static_cast<LONG>(parsed);
  return true;
}

}  // namespace

CTokenMelagData::CTokenMelagData(const char* data, unsigned length) {
  const std::string unit = UnitText(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  SetText(TrimmedText(unit));
  const std::vector<std::string> fields = Split(unit, ';');
  CProcessValueMap& values = MutableValues();
  found_ += SetValueFromText(values, kCounter, TrimmedText(FieldOf(fields, 0)), VT_BSTR, kEnglish) ? 1 : 0;
  found_ += SetValueFromText(values, kSerialNumber, TrimmedText(FieldOf(fields, 1)), VT_BSTR, kEnglish) ? 1 : 0;
  if (fields.size() > 3) {
    const std::string at = TrimmedText(fields[2] + " " + fields[3]);
    found_ += SetValueFromText(values, kSealedAt, at, VT_DATE, kFrenchCanada) ? 1 : 0;
  }
  for (int sensor = 0; sensor < 3; ++sensor) {
    const std::size_t field = 4 + static_cast<std::size_t>(sensor);
    LONG value = 0;
    if (field < fields.size() && ReadInteger(fields[field], value)) {
      MutableSamples().Set(kSensors[sensor].key, static_cast<ULONG>(value * 10));
      ++found_;
    }
  }
  const std::string limits = TrimmedText(FieldOf(fields, 7));
  found_ += SetValueFromText(values, kLimitsText, limits, VT_BSTR, kEnglish) ? 1 : 0;
  found_ += fields.size() > 8 ? 1 : 0;
  const std::vector<std::string> words = Split(limits, ' ');
  for (std::size_t i = 0; i < std::size(kLimits) && i < words.size(); ++i) {
    const std::vector<std::string> bounds = Split(words[i], '-');
    SetValueFromText(values, kLimits[i].max, FieldOf(bounds, 0), VT_UI2, kEnglish);
    SetValueFromText(values, kLimits[i].min, FieldOf(bounds, 1), VT_UI2, kEnglish);
  }
}

LONG CTokenMelagData::GetValue(int sensor) const {
  auto found = Samples().Items().find(kSensors[sensor].key);
  return found != Samples().Items().end() ? static_cast<LONG>(found->second) / 10 : 0;
}

bool CTokenMelagData::IsWithinLimits(int sensor) const {
  const LONG value = GetValue(sensor);
  const VARIANT* min = Values().Find(kLimits[sensor].min);
  const VARIANT* max = Values().Find(kLimits[sensor].max);
  if (min != nullptr && min->vt == VT_UI2 && value < min->uiVal) return false;
  if (max != nullptr && max->vt == VT_UI2 && value > max->uiVal) return false;
  return true;
}

CTokenPtr Recognise(const CComParser*, const char* data, unsigned length) {
  return MakeManagedAs<CToken, CTokenMelagData>(data, length);
}

}  // namespace kelo::parsers::melag_seal
