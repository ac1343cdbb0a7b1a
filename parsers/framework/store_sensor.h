// CStoreSensor: one sensor of the record's sensors section: its samples
// stream (signed 32-bit raw samples), the running minimum and maximum for
// the stage statistics, and the current-value text that views show live.
// The text follows every sample, so the record holds the newest value
// however its input arrived; its clients are told at most once a second.
// Scaling and display are the record format's.
#pragma once

#include <climits>

#include "platform/corelib/system/managed_object.h"
#include "record_format/sensors.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreSensor : public CStoreSection, public kelo::corelib::CManagedObject {
 public:
  static constexpr ULONG kOptionZeroIsNoMinimum = 1;
  static constexpr ULONG kOptionRepeatMinusOne = 2;

  explicit CStoreSensor(const kelo::corelib::CKeloStorage& storage) { Attach(storage); }

  // False when the sample could not be written (it is then lost). A row
  // without a value of this sensor adds kNoValue: it keeps the place of
  // the row and counts for neither the minimum nor the maximum.
  bool AddSample(LONG raw);
  bool AddSampleText(const char* text, int base);
  LONG GetMinimum(bool current) const;
  LONG GetMaximum(bool current) const;
  void ResetMinMax(bool no_reseed);
  double Scale(LONG raw);
  // The newest sample scaled; kMissingSample when its row had no value.
  double GetScaledValue();
  // -1 when the sample size is unknown.
  LONG GetSampleCount();
  LONG GetLastRaw() const { return last_raw_; }
  void SetOptions(ULONG options) { options_ = options; }
  // Tells the samples stream's clients about new samples; false when the
  // stream is not open.
  bool NotifySamples() const;
  bool IsStreamOpen() const { return samples_.IsValid(); }

 private:
  void UpdateMinMax(LONG value);
  void LoadScaling();

  kelo::corelib::CKeloStream samples_;
  kelo::record_format::sensor::Scaling scaling_;
  bool loaded_ = false;
  LONG sample_size_ = 0;  // 0: not read yet
  LONG minimum_ = INT_MAX;
  LONG maximum_ = INT_MIN;
  LONG previous_minimum_ = INT_MAX;
  LONG previous_maximum_ = INT_MIN;
  ULONG options_ = 0;
  DWORD tick_mark_ = 0;
  LONG last_raw_ = 0;
};

}  // namespace kelo::parsers
