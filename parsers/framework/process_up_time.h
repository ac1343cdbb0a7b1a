// The device up-time of a cycle, the time base on which samples are placed.
// CProcessUpTime follows a counter (the transport's time stamps or a value
// of the device); CProcessUpTimeGeneric also follows the dates and times
// the device prints and prefers them when it has them.
#pragma once

#include "platform/base/wintypes.h"
#include "parsers/framework/process_duration.h"

class CComParser;
class CProcess;
class CProcessValueMap;

class CProcessUpTime {
 public:
  virtual ~CProcessUpTime() = default;

  bool Advance(ULONGLONG value);
  bool AdvanceFrom(const CProcess* cycle, const CComParser* parser);
  ULONG GetElapsed() const { return static_cast<ULONG>(m_current - m_first); }
  void SetStep(ULONG step) { m_step = step; }
  void SetMinimumChange(ULONG change) { m_minimumChange = change; }
  ULONGLONG GetCurrent() const { return m_current; }

 private:
  static constexpr unsigned kStarted = 1;
  static constexpr unsigned kCounting = 2;

  ULONGLONG m_first = 0;
  ULONGLONG m_current = 0;
  unsigned m_flags = 0;
  ULONG m_step = 100;
  ULONG m_minimumChange = 0;
};

class CProcessUpTimeGeneric : public CProcessUpTime {
 public:
  bool Advance(const CProcess* cycle, const CComParser* parser, const CProcessValueMap* values);
  // 1/100 s since the first mark.
  ULONG GetElapsed();
  // VT_R8 or VT_EMPTY.
  CComVariant GetStart() const { return m_first.GetVariant(); }
  const COleDateTimeGeneric& GetFirstMark() const { return m_first; }
  void SetCounterOnly(bool counterOnly) { m_counterOnly = counterOnly; }

 private:
  COleDateTimeGeneric m_first;
  COleDateTimeGeneric m_current;
  bool m_counterOnly = false;
};
