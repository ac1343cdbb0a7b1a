#include "parsers/framework/process_duration.h"

#include <cmath>

#include "parsers/framework/token.h"

namespace kelo::parsers {

namespace {

bool IsDate(const VARIANT& v) { return v.vt == VT_R8 || v.vt == VT_DATE; }
double DaysOf(const VARIANT& v) { return v.vt == VT_R8 ? v.dblVal : v.date; }

}  // namespace

// --- COleDateTimeGeneric -----------------------------------------------------

COleDateTimeGeneric::COleDateTimeGeneric() : value_(COleDateTime::GetCurrentTime()) {}

void COleDateTimeGeneric::SetDate(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return;
  COleDateTime value;
  value.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), value_.GetHour(), value_.GetMinute(),
                    value_.GetSecond());
  if (value.GetStatus() == COleDateTime::valid) value_ = value;
  parts_ |= kDate;
}

void COleDateTimeGeneric::SetTime(const COleDateTime& time) {
  if (time.GetStatus() != COleDateTime::valid) return;
  COleDateTime value;
  value.SetDateTime(value_.GetYear(), value_.GetMonth(), value_.GetDay(), time.GetHour(), time.GetMinute(),
                    time.GetSecond());
  if (value.GetStatus() != COleDateTime::valid) return;
  if ((parts_ & kTime) != 0 && value < value_) value = COleDateTime(static_cast<DATE>(value) + 1.0);
  value_ = value;
  parts_ |= kTime;
}

void COleDateTimeGeneric::Set(const COleDateTime& value, unsigned parts) {
  if ((parts & kBoth) == kBoth) {
    value_ = value;
    parts_ |= kBoth;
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
  if (std::isfinite(days)) value_ = COleDateTime(static_cast<DATE>(value_) + days);
}

void COleDateTimeGeneric::AddSpanVariant(const VARIANT& value) {
  if (IsDate(value)) AddSpan(DaysOf(value));
}

CComVariant COleDateTimeGeneric::GetVariant() const {
  if (value_.GetStatus() != COleDateTime::valid) return {};
  return CComVariant(static_cast<double>(static_cast<DATE>(value_)));
}

// --- CProcessDuration ------------------------------------------------------------

void CProcessDuration::SetSpan(double days) {
  span_ = days;
  has_span_ = true;
}

void CProcessDuration::SpanCandidate(double days) {
  if (!has_span_ || days > span_) SetSpan(days);
}

void CProcessDuration::MarkTime(const COleDateTime& time, unsigned flags) {
  unsigned parts = flags & COleDateTimeGeneric::kBoth;
  if ((flags & pdmStart) != 0) start_.Set(time, parts);
  if ((flags & pdmEnd) != 0) end_.Set(time, parts);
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
  if ((flags & 0x700) == pdmStart) return start_.GetVariant();
  CComVariant answer;
  if ((flags & pdmEnd) != 0 && (flags & pdmSpan) == 0 && end_.GetStatus() == COleDateTime::valid) {
    if ((end_.GetParts() & COleDateTimeGeneric::kDate) == 0 && (start_.GetParts() & COleDateTimeGeneric::kDate) != 0) {
      end_.SetDate(start_.GetValue());
    }
    DATE end = end_.GetValue();
    DATE start = start_.GetValue();
    if (end > start) {
      answer = CComVariant(static_cast<double>(end));
    } else if (end < start) {
      answer = CComVariant(static_cast<double>(end) + 1.0);
    } else if (!has_span_) {
      answer = CComVariant(static_cast<double>(end));
    }
  }
  if (answer.vt == VT_EMPTY || (flags & pdmSpan) != 0) {
    CComVariant start = start_.GetVariant();
    if (start.vt == VT_R8) answer = CComVariant(start.dblVal + span_);
  }
  return answer;
}

}  // namespace kelo::parsers
