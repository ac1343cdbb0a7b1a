/*
 * Turns Melag telegram records into tokens, one per sealing. BuildToken checks a record's length
 * and marker and branches on its letter: A and S only update the serial and the seal-check flag,
 * while B goes to AddRow, which decodes the bytes, adds that kept state and commits the token. The
 * order of the telegrams therefore matters, since a row can only carry what was set before it.
 */
#include "parsers/melag_seal2/token_assembly_melag_seal2.h"

#include <cstdint>

#include "parsers/framework/token_value.h"
#include "parsers/framework/whole_sample.h"
#include "parsers/melag_seal2/melag_seal2_names.h"
#include "parsers/regex_module/token_value_date_time.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::melag_seal2 {

namespace {

constexpr unsigned kPayloadOffset = CTelegramRecord::kPlainHeadSize;
constexpr BYTE kMarker = 1;
// Six head bytes plus the marker and the letter, the least that p[0] and p[1] need. The lengths
// below count the head too, so 30 leaves 24 bytes of telegram.
constexpr unsigned kShortestTelegram = 8;
constexpr unsigned kSerialLength = 30;
constexpr unsigned kSealCheckLength = 14;
constexpr unsigned kShortRowLength = 41;
constexpr unsigned kLongRowLength = 71;
constexpr unsigned kSerialDigits = 9;
constexpr float kRawFactor = 1.0f;

unsigned Word(const BYTE* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }
ULONG Long(const BYTE* p) {
  return p[0] | (static_cast<ULONG>(p[1]) << 8) | (static_cast<ULONG>(p[2]) << 16) | (static_cast<ULONG>(p[3]) << 24);
}

CTokenValue Number(int kind, ULONG number) {
  CComVariant value;
  value.vt = VT_UI4;
  value.ulVal = number;
  CTokenValue out(kind);
  out.SetValue(value);
  return out;
}

// Whole seconds and tenths as a sample of tenths.
CTokenValue Tenths(const char* name, BYTE seconds, BYTE tenths) {
  // Dividing by 10.0 keeps the fraction: 12 and 5 give 12.5, stored as 125, where an integer
  // division would give 120.
  const double sample = kelo::parsers::WholeSample(seconds + tenths / 10.0, 0, 10);
  return CTokenValueSensor(name, static_cast<ULONG>(sample));
}

CTokenValue Raw(const char* name, unsigned reading) {
  return CTokenValueSensorFloat(name, static_cast<float>(reading), kRawFactor, 0);
}

// An impossible date (month 13, day 0 ...) is no date rather than another.
CTokenValue DateTimeOf(const BYTE* p) {
  // The bytes run day, month, year, but the constructor takes the year first: 5, 3, E8 07 become
  // 2024, 3, 5.
  COleDateTime time(static_cast<int>(Word(p + 6)), p[5], p[4], p[8], p[9], p[10]);
  if (time.GetStatus() != COleDateTime::valid) return CTokenValue(tvkDateTime);
  return CTokenValueDateTime(static_cast<DATE>(time));
}

CTokenValue EndOfRow() {
  CTokenValue end(tvkEndOfRow);
  end.SetValue(CComVariant(true));
  return end;
}

}  // namespace

void CTokenAssemblyMelagSeal2::BuildToken(const CTelegramRecord& record) {
  const unsigned length = record.Length();
  const BYTE* p = record.Bytes() + kPayloadOffset;
  if (length < kShortestTelegram || p[0] != kMarker) return;
  switch (p[1]) {
    case 'A': {
      if (length != kSerialLength) return;
      // A byte that is no digit value would put another character into
      // the device's identifier: such an A leaves the serial as it was.
      std::string serial;
      for (unsigned i = 0; i < kSerialDigits; ++i) {
        if (p[2 + i] > 9) return;
        serial.push_back(static_cast<char>(p[2 + i] + '0'));
      }
      // Assigned only once all nine digits have passed, so the early return above cannot leave
      // half a serial behind.
      serial_ = serial;
      return;
    }
    case 'S':
      if (length == kSealCheckLength) seal_check_ = p[2] != 0;
      return;
    case 'B':
      if (length == kShortRowLength || length == kLongRowLength) AddRow(p, length);
      // Cleared after AddRow, which still reads the flag for this row's marker.
      seal_check_ = false;
      return;
    default: return;
  }
}

void CTokenAssemblyMelagSeal2::AddRow(const BYTE* p, unsigned length) {
  const bool long_form = length == kLongRowLength;
  // The long form's 2C 01 reads as 0x012C, 300 N; the short form has one byte and ends at 255.
  const unsigned force = long_form ? Word(p + 14) : p[14];
  // Behind the force, every field of the long form is one byte further.
  const BYTE* q = p + (long_form ? 1 : 0);
  CTokenAssemblyData& data = Data();
  data.AddValue(DateTimeOf(p), 0);
  data.AddValue(Tenths(kSensorDuration, p[11], p[12]), 0);
  data.AddValue(Raw(kSensorTemperature, p[13]), 0);
  data.AddValue(Raw(kSensorForce, force), 0);
  data.AddValue(Tenths(kLimitDurationMin, q[15], q[16]), 0);
  data.AddValue(Tenths(kLimitDurationMax, q[17], q[18]), 0);
  data.AddValue(Raw(kLimitTemperatureMin, q[19]), 0);
  data.AddValue(Raw(kLimitTemperatureMax, q[20]), 0);
  data.AddValue(Raw(kLimitForceMin, q[21]), 0);
  data.AddValue(Raw(kLimitForceMax, q[22]), 0);
  data.AddValue(CTokenValueString(tvkSealUser, static_cast<LONGLONG>(q[23])), 0);
  // The highest byte read is q[33], or p[34] in the long form. The two accepted lengths leave 35
  // and 65 telegram bytes, so the length check in BuildToken must stay ahead of this call.
  data.AddValue(Number(tvkCycleCounter, Long(q + 30)), 0);
  // The service counter as the sealer counts it: a float would round it
  // beyond 2^24.
  data.AddValue(Number(tvkSealsUntilService, Long(q + 26)), 0);
  data.AddValue(Number(tvkSealDailyCount, Word(q + 24)), 0);
  if (!serial_.empty()) data.AddValue(CTokenValueDeviceId(serial_.c_str()), 0);
  std::string result;
  if (p[2] == 'F') {
    result = {'F', static_cast<char>(p[3] + '0')};
  } else if (p[2] == 'O') {
    result = {static_cast<char>(p[2]), static_cast<char>(p[3])};
  }
  data.AddValue(CTokenValueResult(result.c_str()), 0);
  // F with 3 gives "F3", and a first letter other than F or O leaves the text empty; both count as
  // failed. An "OK" row gets no success value at all rather than true.
  if (result != "OK") data.AddValue(CTokenValueSucceeded(false), 0);
  data.AddValue(CTokenValueString(tvkSealMarker, seal_check_ ? "*" : ""), 0);
  data.AddValue(EndOfRow(), 0);
  data.AddValue(CTokenValueRunning(true), 0);
  data.CommitToken();
}

}  // namespace kelo::parsers::melag_seal2
