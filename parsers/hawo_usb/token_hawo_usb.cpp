/*
 * Decodes one fixed 54-byte record of the sealer into a token. IsWholeRecord checks the framing
 * first; the constructor then reads the same bytes once and stores values by key and samples by
 * sensor. The accessors work from those entries, so a date or number that could not be read is an
 * absent entry and comes back as nullopt. The machine type has to be stored before the time or
 * speed sample, because it selects that sample's sensor.
 */
#include "parsers/hawo_usb/token_hawo_usb.h"

#include <cstring>
#include <string>

#include "parsers/stream/line_text.h"

namespace kelo::parsers::hawo_usb {

namespace {

constexpr LCID kEnglishLocale = 9;  // "." is the decimal point
constexpr double kTenths = 10.0;

struct TextField {
  unsigned offset;
  unsigned size;
};
constexpr TextField kTimeOrSpeedText = {21, 6};
constexpr TextField kForceText = {27, 5};
constexpr TextField kOperatorText = {32, 21};
constexpr unsigned kMachineTypeAt = 12;
constexpr unsigned kTemperatureAt = 13;
constexpr unsigned kDateAt = 15;
constexpr BYTE kSpeedMachines[] = {3, 7, 9};

ULONG U32At(const BYTE* data, unsigned at) {
  // Widened before shifting: a top byte of 0x80 or more, shifted as an int, would reach the sign
  // bit.
  return static_cast<ULONG>(data[at]) | (static_cast<ULONG>(data[at + 1]) << 8) |
         (static_cast<ULONG>(data[at + 2]) << 16) | (static_cast<ULONG>(data[at + 3]) << 24);
}

// The text of the field up to its zero byte.
std::string TextAt(const BYTE* data, const TextField& field) {
  const char* begin = reinterpret_cast<const char*>(data + field.offset);
  // The search stays inside the field, so an operator that fills all 21 bytes without a zero is
  // taken whole.
  const void* end = std::memchr(begin, 0, field.size);
  return std::string(begin, end != nullptr ? static_cast<const char*>(end) : begin + field.size);
}

bool HasEnd(const BYTE* data, const TextField& field) {
  return std::memchr(data + field.offset, 0, field.size) != nullptr;
}

// Two decimal digits, the high nibble first; -1 when either is none.
int BcdValue(BYTE byte) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  return high > 9 || low > 9 ? -1 : high * 10 + low;
}

CComVariant Byte(BYTE value) {
  CComVariant variant;
  // IsSpeedMachine and IsImperial answer false for any type other than VT_UI1.
  variant.vt = VT_UI1;
  variant.bVal = value;
  return variant;
}

CComVariant Unsigned(ULONG value) {
  CComVariant variant;
  variant.vt = VT_UI4;
  variant.ulVal = value;
  return variant;
}

}  // namespace

bool IsWholeRecord(const BYTE* data) {
  // The operator's end needs no check of its own: the field stops at byte 52, right before the end
  // mark.
  return data[kRecordSize - 1] == 0 && HasEnd(data, kTimeOrSpeedText) && HasEnd(data, kForceText);
}

std::optional<COleDateTime> DateOfBcd(const BYTE* bcd) {
  int digits[6];
  for (int i = 0; i < 6; ++i) {
    digits[i] = BcdValue(bcd[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // Century and year are separate bytes: 0x20 and 0x24 give 20 * 100 + 24 = 2024.
  const int day = digits[0], month = digits[1], year = digits[2] * 100 + digits[3], hour = digits[4],
            minute = digits[5];
  // COleDateTime begins at the year 100.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || year < 100) return std::nullopt;
  const COleDateTime date(year, month, day, hour, minute, 0);
  // A day the month does not have would roll into the next.
  if (date.GetStatus() != COleDateTime::valid || date.GetDay() != day || date.GetMonth() != month) {
    return std::nullopt;
  }
  return date;
}

CTokenHawoUsbSeal::CTokenHawoUsbSeal(const BYTE* record) : CTokenStream(kRecordSize) {
  CProcessValueMap& values = MutableValues();
  values.Set(kSerialNumber, Unsigned(U32At(record, 0)));
  values.Set(kMachineCounter, Unsigned(U32At(record, 4)));
  values.Set(kUserCounter, Unsigned(U32At(record, 8)));
  values.Set(kMachineType, Byte(record[kMachineTypeAt]));
  const std::string user = TextAt(record, kOperatorText);
  values.SetText(kOperator, user.data(), user.size(), VT_BSTR, kEnglishLocale);
  if (const std::optional<COleDateTime> sealed = DateOfBcd(record + kDateAt)) {
    // Stored as VT_R8, the one type that SealedAt accepts.
    values.Set(kSealedAt, CComVariant(static_cast<double>(static_cast<DATE>(*sealed))));
  }
  const std::string force = TextAt(record, kForceText);
  // "26.0" is imperial and "120" metric; the value itself plays no part. The temperature carries
  // no mark, so it follows the force.
  const bool imperial = force.find('.') != std::string::npos;
  values.Set(kImperialForce, Byte(imperial ? 1 : 0));
  values.Set(kImperialTemperature, Byte(imperial ? 1 : 0));

  const ULONG temperature = static_cast<ULONG>(record[kTemperatureAt]) | (static_cast<ULONG>(record[kTemperatureAt + 1]) << 8);
  // Whole degrees become tenths, the scale of the text samples: 180 gives 1800.
  MutableSamples().Set(kTemperatureSensor, temperature * 10);
  stream::SetScaledSample(MutableSamples(), kForceSensor, force, kTenths, kEnglishLocale);
  stream::SetScaledSample(MutableSamples(), TimeOrSpeedSensor(), TextAt(record, kTimeOrSpeedText), kTenths,
                          kEnglishLocale);
}

bool CTokenHawoUsbSeal::IsSpeedMachine() const {
  const VARIANT* type = Values().Find(kMachineType);
  if (type == nullptr || type->vt != VT_UI1) return false;
  for (BYTE speed : kSpeedMachines) {
    if (type->bVal == speed) return true;
  }
  return false;
}

bool CTokenHawoUsbSeal::IsImperial() const {
  const VARIANT* imperial = Values().Find(kImperialForce);
  return imperial != nullptr && imperial->vt == VT_UI1 && imperial->bVal == 1;
}

std::optional<LONG> CTokenHawoUsbSeal::Sample(const char* sensor) const {
  const auto& items = Samples().Items();
  const auto found = items.find(sensor);
  // Tells a reading that is missing from one of 0.
  if (found == items.end()) return std::nullopt;
  return static_cast<LONG>(found->second);
}

std::optional<COleDateTime> CTokenHawoUsbSeal::SealedAt() const {
  const VARIANT* sealed = Values().Find(kSealedAt);
  if (sealed == nullptr || sealed->vt != VT_R8) return std::nullopt;
  return COleDateTime(sealed->dblVal);
}

}  // namespace kelo::parsers::hawo_usb
