#include "parsers/framework/process_duration.h"

#include <cmath>

#include "parsers/framework/token.h"

namespace {

bool IsDate(const VARIANT& v) { return v.vt == VT_R8 || v.vt == VT_DATE; }
double DaysOf(const VARIANT& v) { return v.vt == VT_R8 ? v.dblVal : v.date; }

}  // namespace

// --- COleDateTimeGeneric -----------------------------------------------------

COleDateTimeGeneric::COleDateTimeGeneric() : m_value(COleDateTime::GetCurrentTime()) {}

void COleDateTimeGeneric::SetDate(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return;
  COleDateTime value;
  value.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), m_value.GetHour(), m_value.GetMinute(),
                    m_value.GetSecond());
  if (value.GetStatus() == COleDateTime::valid) m_value = value;
  m_parts |= kDate;
}

void COleDateTimeGeneric::SetTime(const COleDateTime& time) {
  if (time.GetStatus() != COleDateTime::valid) return;
  COleDateTime value;
  value.SetDateTime(m_value.GetYear(), m_value.GetMonth(), m_value.GetDay(), time.GetHour(), time.GetMinute(),
                    time.GetSecond());
  if (value.GetStatus() != COleDateTime::valid) return;
  if ((m_parts & kTime) != 0 && value < m_value) value = COleDateTime(static_cast<DATE>(value) + 1.0);
  m_value = value;
  m_parts |= kTime;
}

void COleDateTimeGeneric::Set(const COleDateTime& value, unsigned parts) {
  if ((parts & kBoth) == kBoth) {
    m_value = value;
    m_parts |= kBoth;
    return;
  }
  if ((parts & kDate) != 0) SetDate(value);
  if ((parts & kTime) != 0) SetTime(value);
}

void COleDateTimeGeneric::SetFromVariant(const VARIANT& value, unsigned parts) {
  COleDateTime time = IsDate(value) ? COleDateTime(DaysOf(value)) : COleDateTime::GetCurrentTime();
  Set(time, parts);
}

void COleDateTimeGeneric::AddSpan(double days) {
  if (std::isfinite(days)) m_value = COleDateTime(static_cast<DATE>(m_value) + days);
}

void COleDateTimeGeneric::AddSpanVariant(const VARIANT& value) {
  if (IsDate(value)) AddSpan(DaysOf(value));
}

CComVariant COleDateTimeGeneric::GetVariant() const {
  if (m_value.GetStatus() != COleDateTime::valid) return {};
  return CComVariant(static_cast<double>(static_cast<DATE>(m_value)));
}

// --- CProcessDuration ------------------------------------------------------------

void CProcessDuration::SetSpan(double days) {
  m_span = days;
  m_hasSpan = true;
}

void CProcessDuration::SpanCandidate(double days) {
  if (!m_hasSpan || days > m_span) SetSpan(days);
}

void CProcessDuration::MarkTime(const COleDateTime& time, unsigned flags) {
  unsigned parts = flags & COleDateTimeGeneric::kBoth;
  if ((flags & pdmStart) != 0) m_start.Set(time, parts);
  if ((flags & pdmEnd) != 0) m_end.Set(time, parts);
}

void CProcessDuration::AddMark(const VARIANT& value, unsigned flags) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      if ((flags & (pdmSpan | pdmNoEmpty)) == 0) MarkTime(COleDateTime::GetCurrentTime(), flags);
      break;
    case VT_R8:
      if ((flags & pdmSpan) != 0) SpanCandidate(value.dblVal);
      break;
    case VT_DATE:
      if ((flags & (pdmStart | pdmEnd)) != 0) MarkTime(COleDateTime(value.date), flags);
      if ((flags & pdmSpan) != 0) SpanCandidate(value.date);
      break;
    default:
      MarkTime(COleDateTime::GetCurrentTime(), flags);
      break;
  }
}

void CProcessDuration::AddMarkFromMap(const CProcessValueMap* values, int kind, unsigned flags) {
  if (values == nullptr) return;
  AddMark(values->Get(kind), flags);
}

CComVariant CProcessDuration::GetValue(unsigned flags) {
  if ((flags & 0x700) == pdmStart) return m_start.GetVariant();
  CComVariant answer;
  if ((flags & pdmEnd) != 0 && (flags & pdmSpan) == 0 && m_end.GetStatus() == COleDateTime::valid) {
    if ((m_end.GetParts() & COleDateTimeGeneric::kDate) == 0 && (m_start.GetParts() & COleDateTimeGeneric::kDate) != 0) {
      m_end.SetDate(m_start.GetValue());
    }
    DATE end = m_end.GetValue();
    DATE start = m_start.GetValue();
    if (end > start) {
      answer = CComVariant(static_cast<double>(end));
    } else if (end < start) {
      answer = CComVariant(static_cast<double>(end) + 1.0);
    } else if (!m_hasSpan) {
      answer = CComVariant(static_cast<double>(end));
    }
  }
  if (answer.vt == VT_EMPTY || (flags & pdmSpan) != 0) {
    CComVariant start = m_start.GetVariant();
    if (start.vt == VT_R8) answer = CComVariant(start.dblVal + m_span);
  }
  return answer;
}
