#include "record_format/sensors.h"

#include <cmath>

#include "platform/corelib/text/string_helpers.h"

namespace kelo::record_format {

using kelo::corelib::CStringHelpers;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Half a second in days.
constexpr double kSecondRounding = 1.0 / 172800.0;

// The 4-byte value at a byte offset; an offset that a stream position
// cannot hold gives no value.
bool ReadULongAt(const CKeloStream& stream, std::uint64_t offset, ULONG& value) {
  if (!stream.IsValid() || offset > 0xFFFFFFFFull - 4) return false;
  return stream.ReadULong(value, static_cast<ULONG>(offset));
}

bool AppendULong(const CKeloStream& stream, ULONG value) {
  return stream.IsValid() && stream.SeekToEnd() && stream.WriteLong(static_cast<LONG>(value));
}

}  // namespace

// --- Sensors section ---------------------------------------------------------

LONGLONG sensors::WholeSeconds(double days) {
  return static_cast<LONGLONG>(std::trunc(days * kSecondsPerDay + kSecondRounding));
}

ULONG sensors::ElapsedSeconds(ULONG index, double interval_days) {
  double step = std::trunc(interval_days * kSecondsPerDay + kSecondRounding);
  double elapsed = std::trunc(static_cast<double>(index) * step);
  if (!std::isfinite(elapsed) || std::fabs(elapsed) >= 9.2e18) return kNoElapsedTime;
  return static_cast<ULONG>(static_cast<std::int64_t>(elapsed));
}

std::optional<ULONG> sensors::TimeLineEntry(LONGLONG seconds) {
  constexpr LONGLONG kHundredths = 100;
  if (seconds < 0 || seconds > LONGLONG{std::numeric_limits<ULONG>::max()} / kHundredths) return std::nullopt;
  return static_cast<ULONG>(seconds * kHundredths);
}

// --- Sensor --------------------------------------------------------------------

sensor::Scaling sensor::ReadScaling(const CKeloStorage& node) {
  return {Read(node, kFactor), Read(node, kDivisor), Read(node, kOffset), Read(node, kDecimals)};
}

double sensor::Scale(LONG raw, const Scaling& scaling) {
  if (raw == kNoValue) return kMissingSample;
  double value = raw;
  if (scaling.factor != 0.0) value *= scaling.factor;
  if (scaling.divisor != 0.0) value /= scaling.divisor;
  return value + scaling.offset;
}

CString sensor::FormatValue(double value, const Scaling& scaling) {
  if (value == kMissingSample) return CString();
  // A stored count of all ones (-1) gives no count either.
  bool given = scaling.decimals != kNoDecimals && scaling.decimals != kAllOnes;
  int decimals = given ? static_cast<int>(scaling.decimals) : CStringHelpers::CountDecimals(scaling.factor);
  return CStringHelpers::FormatDecimals(value, decimals);
}

bool sensor::ReadSample(const CKeloStream& samples, ULONG index, LONG sample_size, LONG& raw) {
  if (sample_size <= 0) return false;
  ULONG value = 0;
  if (!ReadULongAt(samples, std::uint64_t{index} * static_cast<ULONG>(sample_size), value)) return false;
  raw = static_cast<LONG>(value);
  return true;
}

bool sensor::AppendSample(const CKeloStream& samples, LONG raw) {
  return AppendULong(samples, static_cast<ULONG>(raw));
}

// --- Time line -----------------------------------------------------------------

bool time_line::ReadSeconds(const CKeloStream& times, ULONG index, ULONG& seconds) {
  ULONG hundredths = 0;
  if (!ReadULongAt(times, std::uint64_t{kEntryBytes} * index, hundredths)) return false;
  seconds = hundredths / 100;
  return true;
}

bool time_line::Append(const CKeloStream& times, ULONG hundredths) { return AppendULong(times, hundredths); }

}  // namespace kelo::record_format
