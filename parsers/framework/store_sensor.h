// CStoreSensor: one sensor of the record's sensors section: its samples
// stream (signed 32-bit raw samples), the running minimum and maximum for
// the stage statistics, the scaling and the current-value text that views
// show live, refreshed at most once a second.
#pragma once

#include <climits>

#include "corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

class CStoreSensor : public CStoreSection, public CManagedObject {
 public:
  static constexpr ULONG kOptionZeroIsNoMinimum = 1;
  static constexpr ULONG kOptionRepeatMinusOne = 2;

  explicit CStoreSensor(const CKeloStorage& storage) { Attach(storage); }

  bool AddSample(LONG raw);
  bool AddSampleText(const char* text, int base);
  LONG GetMinimum(bool current) const;
  LONG GetMaximum(bool current) const;
  void ResetMinMax(bool noReseed);
  double Scale(LONG raw);
  double GetScaledValue();
  // -1 when the sample size is unknown.
  LONG GetSampleCount();
  LONG GetLastRaw() const { return m_lastRaw; }
  void SetOptions(ULONG options) { m_options = options; }
  // Tells the samples stream's clients about new samples; false when the
  // stream is not open.
  bool NotifySamples() const;
  bool IsStreamOpen() const { return m_samples.IsValid(); }

 private:
  void UpdateMinMax(LONG value);
  void LoadScaling();

  CKeloStream m_samples;
  CString m_format;
  double m_factor = 1.0;
  double m_divisor = 1.0;
  double m_offset = 0.0;
  bool m_loaded = false;
  LONG m_sampleSize = 0;
  LONG m_decimals = -1;
  LONG m_minimum = INT_MAX;
  LONG m_maximum = INT_MIN;
  LONG m_previousMinimum = INT_MAX;
  LONG m_previousMaximum = INT_MIN;
  ULONG m_options = 0;
  DWORD m_tickMark = 0;
  LONG m_lastRaw = 0;
};
