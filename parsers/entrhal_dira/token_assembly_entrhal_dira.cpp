/*
 * Pairs each Modbus read request with its answer and builds table rows from the registers read. An
 * answer does not name its registers, so OnRequest has to store the first register and count
 * before OnAnswer can place the data. OnRegisters keeps the raw bits under the first register's
 * number, and only a read of the reference temperature can go on to AddRow, which joins it with
 * the values last kept for the others.
 */
#include "parsers/entrhal_dira/token_assembly_entrhal_dira.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/corelib/system/endian.h"
#include "platform/corelib/text/string_helpers.h"
#include "parsers/entrhal_dira/entrhal_dira_names.h"
#include "parsers/framework/token_value.h"
#include "parsers/regex_module/token_value_date_time.h"
#include "parsers/framework/whole_sample.h"
#include "platform/atl/coledatetime.h"
#include "platform/sys/clock.h"

namespace kelo::parsers::entrhal_dira {

using kelo::corelib::CStringHelpers;
using kelo::corelib::CEndian;

namespace {

constexpr BYTE kRoleAnswer = 1;
constexpr BYTE kRoleRequest = 2;
constexpr BYTE kReadHoldingRegisters = 3;
// Head, station, function, first register and count.
constexpr unsigned kShortestRequest = 12;
// Head, station, function and byte count; the data and the check sum follow.
constexpr unsigned kAnswerHead = 9;
constexpr unsigned kCheckSumSize = 2;
constexpr double kHundredths = 100.0;
// The relative rounding of a float reading: a few units in its last place.
constexpr double kFloatReading = 4.0 * FLT_EPSILON;
constexpr int kDecimals = 2;

// Looked up by a request's first register only: a read that starts elsewhere and runs across one
// of these is not kept.
constexpr WORD kTableRegisters[] = {kRegisterActual,   kRegisterReference, kRegisterDifference,
                                    kRegisterSequence, kRegisterService,   kRegisterOperating};

// Joins the bytes low first and then swaps: 57 06 gives 0x0657, then 0x5706.
WORD BigEndianWord(const BYTE* p) { return CEndian::Swap16(static_cast<WORD>(p[0] | (p[1] << 8))); }

float Round2(float value) { return CStringHelpers::RoundFloat(value, kDecimals); }

std::string CounterText(float value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%08.0f", static_cast<double>(Round2(value)));
  return text;
}

// The reading in hundredths of a degree. The reading is a float with two
// decimals: 1.05 is 1.0499999 as a float, whose hundred-fold is 105, not
// 104. A reading that is no number has no sample.
CTokenValue Hundredths(const char* sensor, float reading) {
  const double sample = kelo::parsers::WholeSample(static_cast<double>(reading) * kHundredths, kFloatReading);
  // Tested before the cast, since a double outside the range of the integer type has no defined
  // conversion. A reading of 30000000 would be 3000000000 hundredths and gets no sample.
  if (!std::isfinite(sample) || std::fabs(sample) >= 2147483648.0) return CTokenValue(sensor);
  return CTokenValueSensor(sensor, static_cast<ULONG>(static_cast<long>(sample)));
}

CTokenValue EndOfRow() {
  CTokenValue end(tvkEndOfRow);
  end.SetValue(CComVariant(true));
  return end;
}

// The computer's local date and time, from the clock in use.
CTokenValue Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Milliseconds are left out, so rows within one second carry the same time.
  COleDateTime time(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  return CTokenValueDateTime(static_cast<DATE>(time));
}

}  // namespace

void CTokenAssemblyEntrhalDira::OnTelegram(const CTelegramRecord& record) {
  if (record.Role() == kRoleRequest) {
    OnRequest(record);
  } else if (record.Role() == kRoleAnswer) {
    OnAnswer(record);
  }
}

void CTokenAssemblyEntrhalDira::OnRequest(const CTelegramRecord& record) {
  const BYTE* bytes = record.Bytes();
  // The length test comes first, so that byte 7 is read only when present. Returning here leaves
  // an earlier pending request as it was.
  if (record.Length() < kShortestRequest || bytes[7] != kReadHoldingRegisters) return;
  pending_first_ = BigEndianWord(bytes + 8);
  pending_count_ = BigEndianWord(bytes + 10);
}

void CTokenAssemblyEntrhalDira::OnAnswer(const CTelegramRecord& record) {
  const BYTE* bytes = record.Bytes();
  if (record.Length() < kAnswerHead || bytes[7] != kReadHoldingRegisters) return;
  const unsigned byte_count = bytes[8];
  // For two registers the byte count must be at least 4, and with 4 the record at least 15 long.
  const bool covered = byte_count >= 2u * pending_count_ && record.Length() >= kAnswerHead + byte_count + kCheckSumSize;
  if (covered) OnRegisters(pending_first_, pending_count_, bytes + kAnswerHead);
  // Register 0 is not in the table, so an answer that comes with no request pending stores
  // nothing.
  pending_first_ = 0;
  pending_count_ = 0;
}

void CTokenAssemblyEntrhalDira::OnRegisters(WORD first, WORD count, const BYTE* data) {
  if (std::find(std::begin(kTableRegisters), std::end(kTableRegisters), first) == std::end(kTableRegisters)) return;
  if (count == 1) {
    registers_[first] = BigEndianWord(data);
  } else if (count == 2) {
    // The cast precedes the shift because a high word of 0x8000 or more would overflow a signed
    // int. 00 00 41 C8 gives 0x41C80000, which is 25.0.
    registers_[first] = (static_cast<std::uint32_t>(BigEndianWord(data + 2)) << 16) | BigEndianWord(data);
  } else {
    return;
  }
  if (first != kRegisterReference || !Has(kRegisterSequence)) return;
  const std::uint32_t previous = last_sequence_;
  // Moved on before the checks that can still refuse the row, so a sequence seen while a
  // temperature is missing is used up. A first sequence of 0 gives no row.
  last_sequence_ = registers_[kRegisterSequence];
  if (last_sequence_ <= previous) return;
  if (!Has(kRegisterActual) || !Has(kRegisterDifference)) return;
  AddRow();
}

// The register must have been read before: at() throws otherwise, so callers ask Has first.
float CTokenAssemblyEntrhalDira::FloatAt(WORD reg) const {
  const std::uint32_t bits = registers_.at(reg);
  float value = 0;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// The caller has made sure of the three temperatures; the two counters may be absent, and the row
// then goes without them.
void CTokenAssemblyEntrhalDira::AddRow() {
  CTokenAssemblyData& data = Data();
  data.AddValue(Hundredths(kSensorActual, Round2(FloatAt(kRegisterActual))), 0);
  data.AddValue(Hundredths(kSensorReference, Round2(FloatAt(kRegisterReference))), 0);
  data.AddValue(Hundredths(kSensorDifference, std::fabs(Round2(FloatAt(kRegisterDifference)))), 0);
  if (Has(kRegisterService)) {
    data.AddValue(CTokenValueString(tvkServiceCounter, CounterText(FloatAt(kRegisterService)).c_str()), 0);
  }
  if (Has(kRegisterOperating)) {
    data.AddValue(CTokenValueString(tvkOperatingTime, CounterText(FloatAt(kRegisterOperating)).c_str()), 0);
  }
  data.AddValue(Now(), 0);
  data.AddValue(EndOfRow(), 0);
  data.AddValue(CTokenValueRunning(true), 0);
  data.CommitToken();
}

}  // namespace kelo::parsers::entrhal_dira
