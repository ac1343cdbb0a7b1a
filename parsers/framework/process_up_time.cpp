#include "parsers/framework/process_up_time.h"

#include <cmath>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/process.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
constexpr double kSecondRounding = 5.787037037037037e-6;

bool HasValue(const CProcessValueMap* values, int kind) { return values != nullptr && values->Has(kind, true); }

}  // namespace

bool CProcessUpTime::Advance(ULONGLONG value) {
  if ((m_flags & kStarted) == 0) {
    m_first = m_current = value;
    if (value == 0) m_flags |= kCounting;
    m_flags |= kStarted;
    return true;
  }
  if ((m_flags & kCounting) != 0) {
    m_current += m_step;
    return true;
  }
  if (m_minimumChange != 0) {
    ULONGLONG change = value - m_current;
    if (change < m_minimumChange) return false;
  }
  m_current = value;
  return true;
}

bool CProcessUpTime::AdvanceFrom(const CProcess* cycle, const CComParser* parser) {
  if (cycle == nullptr) return true;
  if ((m_flags & kStarted) != 0) {
    if ((m_flags & kCounting) != 0) {
      m_current += m_step;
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
    answer = value != 0 ? CProcessUpTime::Advance(value) : AdvanceFrom(cycle, parser);
  } else {
    answer = AdvanceFrom(cycle, parser);
  }
  if (values == nullptr) return answer;
  if (!m_current.IsComplete()) {
    if (HasValue(values, tvkDateTimeStart)) {
      m_current.SetFromVariant(values->Get(tvkDateTimeStart), COleDateTimeGeneric::kBoth);
    } else {
      if (HasValue(values, tvkDateStart)) m_current.SetFromVariant(values->Get(tvkDateStart), COleDateTimeGeneric::kDate);
      if (HasValue(values, tvkTimeStart)) m_current.SetFromVariant(values->Get(tvkTimeStart), COleDateTimeGeneric::kTime);
    }
  }
  if (HasValue(values, tvkDateTime)) {
    m_current.SetFromVariant(values->Get(tvkDateTime), COleDateTimeGeneric::kBoth);
  } else if (HasValue(values, tvkTimeSpan)) {
    COleDateTimeGeneric copy = m_first;
    copy.AddSpanVariant(values->Get(tvkTimeSpan));
    if (copy.IsComplete()) m_current = copy;
  } else {
    if (HasValue(values, tvkDate)) m_current.SetFromVariant(values->Get(tvkDate), COleDateTimeGeneric::kDate);
    if (HasValue(values, tvkTime)) m_current.SetFromVariant(values->Get(tvkTime), COleDateTimeGeneric::kTime);
  }
  if (!m_first.IsComplete() && m_current.IsComplete()) m_first = m_current;
  return answer;
}

ULONG CProcessUpTimeGeneric::GetElapsed() {
  if (m_counterOnly || m_first.GetParts() == 0 || m_current.GetParts() == 0) return CProcessUpTime::GetElapsed();
  double seconds = (static_cast<DATE>(m_current.GetValue()) - static_cast<DATE>(m_first.GetValue())) * kSecondsPerDay;
  // Truncated toward zero after the rounding allowance, as whole seconds.
  auto whole = static_cast<LONGLONG>(std::trunc(seconds + kSecondRounding));
  if (whole < 0) {
    m_first = m_current;
    return 0;
  }
  return static_cast<ULONG>(whole * 100);
}
