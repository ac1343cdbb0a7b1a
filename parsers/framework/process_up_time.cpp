/*
 * Moves a cycle's time mark forward and turns it into elapsed time. The generic class first runs
 * the base counter, fed by the device's up-time value or the transport's time base, then updates
 * its own date marks, separate fields that share the names first_ and current_ with the base's
 * private counters. Its GetElapsed reads the date marks once both hold something, else the
 * counter.
 */
#include "parsers/framework/process_up_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/process.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"
#include "record_format/sensors.h"

namespace kelo::parsers {

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
constexpr double kSecondRounding = 5.787037037037037e-6;

bool HasValue(const CProcessValueMap* values, int kind) { return values != nullptr && values->Has(kind, true); }

}  // namespace

bool CProcessUpTime::Advance(ULONGLONG value) {
  if ((flags_ & kStarted) == 0) {
    first_ = current_ = value;
    // A first value of 0 switches to counting: later calls ignore their value and add step_, so
    // the default step gives 0, 100, 200.
    if (value == 0) flags_ |= kCounting;
    flags_ |= kStarted;
    return true;
  }
  if ((flags_ & kCounting) != 0) {
    current_ += step_;
    return true;
  }
  if (minimum_change_ != 0) {
    // With a minimum of 50 and current_ at 200, 249 is refused and 250 is taken. The subtraction
    // is unsigned, so a slightly lower value wraps to a huge change and is taken too.
    ULONGLONG change = value - current_;
    if (change < minimum_change_) return false;
  }
  current_ = value;
  return true;
}

bool CProcessUpTime::AdvanceFrom(const CProcess* cycle, const CComParser* parser) {
  if (cycle == nullptr) return true;
  if ((flags_ & kStarted) != 0) {
    if ((flags_ & kCounting) != 0) {
      current_ += step_;
      return true;
    }
    return Advance(parser != nullptr ? parser->GetTimeBase() : 0);
  }
  return Advance(cycle->GetStartTimeBase());
}

bool CProcessUpTimeGeneric::Advance(const CProcess* cycle, const CComParser* parser, const CProcessValueMap* values) {
  bool answer;
  if (HasValue(values, tvkUpTime)) {
    ULONGLONG value = values->GetULongLong(tvkUpTime);
    // A reported 0 counts as no value and falls back to the cycle's time base.
    answer = value != 0 ? CProcessUpTime::Advance(value) : AdvanceFrom(cycle, parser);
  } else {
    answer = AdvanceFrom(cycle, parser);
  }
  if (values == nullptr) return answer;
  if (!current_.IsComplete()) {
    if (HasValue(values, tvkDateTimeStart)) {
      current_.SetFromVariant(values->Get(tvkDateTimeStart), COleDateTimeGeneric::kBoth);
    } else {
      if (HasValue(values, tvkDateStart)) current_.SetFromVariant(values->Get(tvkDateStart), COleDateTimeGeneric::kDate);
      if (HasValue(values, tvkTimeStart)) current_.SetFromVariant(values->Get(tvkTimeStart), COleDateTimeGeneric::kTime);
    }
  }
  if (HasValue(values, tvkDateTime)) {
    current_.SetFromVariant(values->Get(tvkDateTime), COleDateTimeGeneric::kBoth);
  } else if (HasValue(values, tvkTimeSpan)) {
    // The span counts from the first mark, not from the last one, so successive spans do not add
    // up.
    COleDateTimeGeneric copy = first_;
    copy.AddSpanVariant(values->Get(tvkTimeSpan));
    if (copy.IsComplete()) current_ = copy;
  } else {
    if (HasValue(values, tvkDate)) current_.SetFromVariant(values->Get(tvkDate), COleDateTimeGeneric::kDate);
    if (HasValue(values, tvkTime)) current_.SetFromVariant(values->Get(tvkTime), COleDateTimeGeneric::kTime);
  }
  if (!first_.IsComplete() && current_.IsComplete()) first_ = current_;
  return answer;
}

std::optional<ULONG> CProcessUpTime::GetElapsed() const {
  // The order test comes first, since the unsigned difference would wrap for a current_ below
  // first_.
  if (current_ < first_ || current_ - first_ > std::numeric_limits<ULONG>::max()) return std::nullopt;
  return static_cast<ULONG>(current_ - first_);
}

std::optional<ULONG> CProcessUpTimeGeneric::GetElapsed() {
  if (counter_only_ || first_.GetParts() == 0 || current_.GetParts() == 0) return CProcessUpTime::GetElapsed();
  double seconds = (static_cast<DATE>(current_.GetValue()) - static_cast<DATE>(first_.GetValue())) * kSecondsPerDay;
  // A span added to the first mark can name any day; bounded before the
  // conversion, which a double past 64 bits would not survive.
  if (!(seconds < 9.2e18)) return std::nullopt;
  // Truncated toward zero after the rounding allowance, as whole seconds.
  auto whole = static_cast<LONGLONG>(std::trunc(std::max(seconds, -9.2e18) + kSecondRounding));
  // Half a second back truncates to 0 and leaves first_ alone.
  if (whole < 0) {
    first_ = current_;
    return 0;
  }
  return record_format::sensors::TimeLineEntry(whole);
}

}  // namespace kelo::parsers
