// The sensors of a record's device copy: the sensor list with its sample
// timing, and each sensor with its description, its raw and scaled samples
// and its channel component. The layout they read (ids, absent values,
// scaling, sample and time-line streams) is the record format's.
//
// Every per-sample path reads the node once and then works from caches: the
// scaling values are read once per sensor object, the sample stream is
// opened once and read through a clone at computed offsets, and the list
// counts its children once. Nothing here writes.
#pragma once

#include <limits>
#include <map>

#include "platform/atl/coledatetimespan.h"
#include "record_format/sensors.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreChannel;
class CKeloStoreSensor;

// A sample that does not exist.
inline constexpr double kMissingSample = kelo::record_format::sensor::kMissingSample;
// An elapsed time that no time line or interval gave.
inline constexpr ULONG kNoElapsedTime = kelo::record_format::sensors::kNoElapsedTime;

class CKeloStoreSensors : public CKeloStore {
 public:
  CKeloStoreSensors();
  explicit CKeloStoreSensors(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // The time between two samples where the device keeps no time line; a
  // zero span when the section does not say.
  COleDateTimeSpan GetSampleInterval(bool refresh);
  // Whole seconds from the first sample to this one: from the time line
  // when it holds the sample, else index times the interval.
  ULONG GetElapsed(ULONG index, bool refresh);

  // Child nodes of every class, counted once (or again with recount).
  LONG GetCount(bool recount);
  // The sensor at that enumeration position; empty at or beyond the count.
  kelo::corelib::CManagedObjectPtr<CKeloStoreSensor> GetSensor(ULONG index);
  kelo::corelib::CManagedObjectPtr<CKeloStoreSensor> GetSensorByName(LPCSTR name);
  // With the cache on, repeated index lookups give the same object.
  void SetIndexCache(bool on) { use_index_cache_ = on; }

 private:
  ULONG ReadTimeLine(ULONG index);

  COleDateTimeSpan interval_;
  LONG count_ = -1;
  std::map<ULONG, kelo::corelib::CManagedObjectPtr<CKeloStoreSensor>> index_cache_;
  bool use_index_cache_ = false;
};

class CKeloStoreSensor : public CKeloStore {
 public:
  CKeloStoreSensor() = default;
  explicit CKeloStoreSensor(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // Every getter re-reads its property when it has not been read yet or
  // refresh is set.
  CString GetDisplayName(bool refresh);
  CString GetTypeText(bool refresh);
  CString GetUnitText(bool refresh);
  CString GetChannelClassId(bool refresh);
  LONG GetSampleSize(bool refresh);
  LONG GetUnitIndex(bool refresh);
  LONG GetRangeValue(bool refresh);
  double GetFactor(bool refresh);
  double GetDivisor(bool refresh);
  double GetOffset(bool refresh);
  // The stored count of decimals, or kNoDecimals.
  ULONG GetDecimals(bool refresh);
  bool IsShown() const;

  // The record format's scaling of a raw sample.
  double Scale(LONG raw, bool refresh);
  // The physical value of a sample, or kMissingSample: for a row without a
  // value of the sensor, past the end, and for a sensor without a positive
  // sample size.
  double GetSample(ULONG index, bool refresh);
  // Empty for kMissingSample; else with the stored decimals, or with those
  // that suit the factor.
  CString FormatValue(double value, bool refresh);
  CString FormatRaw(LONG raw, bool refresh) { return FormatValue(Scale(raw, refresh), refresh); }
  CString FormatSample(ULONG index, bool refresh) { return FormatValue(GetSample(index, refresh), refresh); }

  // The channel component named by the sensor, bound to the record that
  // holds the sensor; empty for a sensor outside a record.
  kelo::corelib::CManagedObjectPtr<CKeloStoreChannel> GetChannel();

  // "n" or "(n)" (flags bit 0), counting from 1 with flags bit 1.
  static CString FormatIndex(ULONG number, ULONG flags);

  static constexpr ULONG kNoDecimals = kelo::record_format::sensor::kNoDecimals;

 private:
  static constexpr double kNotRead = std::numeric_limits<double>::infinity();
  static constexpr ULONG kNotReadNumber = static_cast<ULONG>(-1);

  kelo::record_format::sensor::Scaling GetScaling(bool refresh);

  LONG sample_size_ = -1;
  double factor_ = kNotRead;
  double divisor_ = kNotRead;
  double offset_ = kNotRead;
  LONG range_value_ = -1;
  LONG unit_index_ = -1;
  ULONG decimals_ = kNotReadNumber;
  CString display_name_;
  CString type_text_;
  CString unit_text_;
  CString channel_class_id_;
  kelo::corelib::CKeloStream samples_;
};

}  // namespace kelo::store
