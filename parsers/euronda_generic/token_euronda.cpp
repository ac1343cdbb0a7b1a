#include "parsers/euronda_generic/token_euronda.h"

#include <charconv>
#include <limits>

#include "parsers/euronda_generic/euronda_generic_family.h"

namespace kelo::parsers::euronda {

using kelo::corelib::MakeManagedAs;

namespace {

using kelo::euronda::TextField;

constexpr TextField kCycleCounterField = kelo::euronda::kMachineFields[0];
constexpr TextField kProgramField = kelo::euronda::kMachineFields[5];
constexpr TextField kFaultField = kelo::euronda::kMachineFields[6];
constexpr TextField kPhaseField = kelo::euronda::kMachineFields[10];
constexpr TextField kErrorField = kelo::euronda::kMachineFields[11];
constexpr const char* kSensorKeys[] = {kSensor01, kSensor02, kSensor03, kSensor04, kSensor05};
static_assert(std::size(kSensorKeys) == kelo::euronda::kSensorNames.size());

// The slot's text up to its terminating zero.
std::string SlotText(const BYTE* record, TextField field) {
  const char* at = reinterpret_cast<const char*>(record + field.offset);
  unsigned n = 0;
  while (n < field.space && at[n] != '\0') ++n;
  return std::string(at, n);
}

std::optional<std::uint32_t> Hexadecimal(const BYTE* record, TextField field) {
  const std::string text = TrimmedText(SlotText(record, field));
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The reading in thousandths, truncated (digits after the third decimal
// are dropped, exactly); absent when unreadable or beyond 32 bits.
std::optional<LONG> Thousandths(const BYTE* record, TextField field) {
  const std::string text = TrimmedText(SlotText(record, field));
  std::size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  const bool negative = at == 1 && text[0] == '-';
  long long value = 0;
  int decimals = -1;  // -1 before the point
  bool digits = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (decimals >= 3) continue;
    value = value * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
    if (value > std::numeric_limits<LONG>::max()) return std::nullopt;
  }
  if (!digits) return std::nullopt;
  for (int scale = decimals < 0 ? 0 : decimals; scale < 3; ++scale) value *= 10;
  if (value > std::numeric_limits<LONG>::max()) return std::nullopt;
  return static_cast<LONG>(negative ? -value : value);
}

bool SumHolds(const BYTE* record) {
  BYTE sum = 0;
  for (unsigned i = 0; i < kelo::euronda::kSumOffset; ++i) sum = static_cast<BYTE>(sum + record[i]);
  return sum == record[kelo::euronda::kSumOffset];
}

}  // namespace

CTokenEurondaStatus::CTokenEurondaStatus(const BYTE* record) : CTokenStream(kRecordLength) {
  for (int i = 0; i < 8; ++i) time_ |= static_cast<ULONGLONG>(record[kelo::euronda::kUptimeOffset + i]) << (8 * i);
  device_id_ = SlotText(record, kelo::euronda::kMachineName);
  cycle_counter_ = Hexadecimal(record, kCycleCounterField);
  if (const auto program = Hexadecimal(record, kProgramField); program && *program <= 0xFFFF) program_ = *program;
  const auto fault = Hexadecimal(record, kFaultField);
  const auto phase = Hexadecimal(record, kPhaseField);
  const auto error = Hexadecimal(record, kErrorField);
  valid_ = fault && phase && error;
  if (!valid_) return;
  fault_ = *fault;
  phase_ = *phase;
  error_ = *error;
  for (std::size_t i = 0; i < std::size(kSensorKeys); ++i) {
    if (const auto reading = Thousandths(record, kelo::euronda::kSensorNames[i])) {
      MutableSamples().Set(kSensorKeys[i], static_cast<ULONG>(*reading));
    }
  }
}

CTokenPtr RecogniseStatus(const BYTE* data, unsigned length, bool* need_more) {
  if (length == 0 || data[0] != kHead0 || (length >= 2 && data[1] != kHead1)) return {};
  if (length < 4) {
    *need_more = true;
    return {};
  }
  const unsigned stated = data[2] | (static_cast<unsigned>(data[3]) << 8);
  if (stated != kRecordLength) return {};
  if (length < kRecordLength) {
    *need_more = true;
    return {};
  }
  // A record cut short and completed by the next one's bytes fails its sum.
  if (!SumHolds(data)) return {};
  return MakeManagedAs<CToken, CTokenEurondaStatus>(data);
}

}  // namespace kelo::parsers::euronda
