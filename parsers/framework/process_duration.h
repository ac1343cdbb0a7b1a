// Dates and times that devices report in pieces. COleDateTimeGeneric is a
// date-time filled part by part (date, time) that rolls over midnight;
// CProcessDuration keeps a cycle's start mark, end mark and run-time span.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers {

class CProcessValueMap;

class COleDateTimeGeneric {
 public:
  static constexpr unsigned kDate = 1;
  static constexpr unsigned kTime = 2;
  static constexpr unsigned kBoth = 3;

  COleDateTimeGeneric();
  virtual ~COleDateTimeGeneric() = default;
  COleDateTimeGeneric(const COleDateTimeGeneric&) = default;
  COleDateTimeGeneric& operator=(const COleDateTimeGeneric&) = default;

  void SetDate(const COleDateTime& date);
  // A time earlier than the known one moves to the next day.
  void SetTime(const COleDateTime& time);
  void Set(const COleDateTime& value, unsigned parts);
  // VT_R8 and VT_DATE give their value; anything else the current time.
  void SetFromVariant(const VARIANT& value, unsigned parts);
  void AddSpan(double days);
  // Adds a VT_R8 or VT_DATE value as days; other types change nothing.
  void AddSpanVariant(const VARIANT& value);
  // VT_R8 days, VT_EMPTY when the value is not valid.
  CComVariant GetVariant() const;
  unsigned GetParts() const { return parts_; }
  bool IsComplete() const { return parts_ == kBoth; }
  COleDateTime::DateTimeStatus GetStatus() const { return value_.GetStatus(); }
  const COleDateTime& GetValue() const { return value_; }

 private:
  COleDateTime value_;
  unsigned parts_ = 0;
};

// What a value feeds: start or end, date and/or time part, or the span.
enum ProcessDurationMark : unsigned {
  pdmDate = 1,
  pdmTime = 2,
  pdmStart = 0x100,
  pdmEnd = 0x200,
  pdmSpan = 0x400,
  pdmNoEmpty = 0x1000,
};

class CProcessDuration {
 public:
  virtual ~CProcessDuration() = default;

  void AddMark(const VARIANT& value, unsigned flags);
  // The value of a kind in the map; nothing without a map.
  void AddMarkFromMap(const CProcessValueMap* values, int kind, unsigned flags);
  // 0x100 the start, 0x200 the end, 0x600 the start plus the span: VT_R8
  // days or VT_EMPTY.
  CComVariant GetValue(unsigned flags);
  bool HasSpan() const { return has_span_; }
  unsigned GetParts(int which) const { return which == 0 ? start_.GetParts() : end_.GetParts(); }
  COleDateTimeGeneric& Start() { return start_; }
  COleDateTimeGeneric& End() { return end_; }
  double GetSpan() const { return span_; }
  void SetSpan(double days);

 private:
  void MarkTime(const COleDateTime& time, unsigned flags);
  void SpanCandidate(double days);

  COleDateTimeGeneric start_;
  COleDateTimeGeneric end_;
  double span_ = 0.0;
  bool has_span_ = false;
};

}  // namespace kelo::parsers
