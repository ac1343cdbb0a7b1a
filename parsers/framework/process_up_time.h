// The device up-time of a cycle, the time base on which samples are placed.
// CProcessUpTime follows a counter (the transport's time stamps or a value
// of the device); CProcessUpTimeGeneric also follows the dates and times
// the device prints and prefers them when it has them.
#pragma once

#include <optional>

#include "platform/base/wintypes.h"
#include "parsers/framework/process_duration.h"

namespace kelo::parsers {

class CComParser;
class CProcess;
class CProcessValueMap;

class CProcessUpTime {
 public:
  virtual ~CProcessUpTime() = default;

  bool Advance(ULONGLONG value);
  bool AdvanceFrom(const CProcess* cycle, const CComParser* parser);
  // 1/100 s from the first value to the current one; none for a current
  // value below the first or one further from it than a time-line entry
  // holds (32 bits of hundredths), which would wrap to an early time.
  std::optional<ULONG> GetElapsed() const;
  void SetStep(ULONG step) { step_ = step; }
  void SetMinimumChange(ULONG change) { minimum_change_ = change; }
  ULONGLONG GetCurrent() const { return current_; }

 private:
  static constexpr unsigned kStarted = 1;
  static constexpr unsigned kCounting = 2;

  ULONGLONG first_ = 0;
  ULONGLONG current_ = 0;
  unsigned flags_ = 0;
  ULONG step_ = 100;
  ULONG minimum_change_ = 0;
};

class CProcessUpTimeGeneric : public CProcessUpTime {
 public:
  bool Advance(const CProcess* cycle, const CComParser* parser, const CProcessValueMap* values);
  // 1/100 s since the first mark; a mark before the first becomes the first
  // (0); none past what a time-line entry holds.
  std::optional<ULONG> GetElapsed();
  // VT_R8 or VT_EMPTY.
  CComVariant GetStart() const { return first_.GetVariant(); }
  const COleDateTimeGeneric& GetFirstMark() const { return first_; }
  void SetCounterOnly(bool counterOnly) { counter_only_ = counterOnly; }

 private:
  COleDateTimeGeneric first_;
  COleDateTimeGeneric current_;
  bool counter_only_ = false;
};

}  // namespace kelo::parsers
