// CStoreSensors: the writer of the record's sensors section. The Ext writer
// keeps the configured sensors (storage, key) in order, the optional time
// line and adds sample sets; the Generic writer takes its sampling flags and
// its sensors from the configuration.
#pragma once

#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"
#include "parsers/framework/store_sensor.h"
#include "parsers/framework/store_time_line.h"

namespace kelo::parsers {

class CGenericConfig;
class CSensorsValueMap;

class CStoreSensors : public CStoreSection {
 public:
  ~CStoreSensors() override = default;

  virtual bool Init() { return true; }
  // Seconds from the first sample to sample i (-1: the last one).
  virtual ULONG GetElapsed(LONG index);
  virtual size_t GetCount() const = 0;
  virtual CStoreSensor* GetByName(const char* key) const = 0;
  virtual CStoreSensor* GetByIndex(size_t i) const = 0;
  virtual bool HasSampleInterval() const { return false; }
  virtual bool HasTimeMode() const { return false; }
  virtual bool DescribeSampleInterval(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeTimeMode(const kelo::corelib::CKeloProperty& property) const { return true; }

  // Adds the child of that name (also when it is missing: such an entry is
  // skipped by everything else).
  virtual bool AddSensor(const char* storage_name, const char* key) = 0;
  // The count of the first sensor that knows it; -1 when none does.
  LONG GetSampleCount() const;
  bool SetSampleInterval(ULONG seconds);
  // How readers give the times of the samples (configuration key 13).
  bool SetTimeMode(ULONG value) const;
  void FinishAll() const;

 protected:
  double interval_ = 1.0;
};

class CStoreSensorsExt : public CStoreSensors {
 public:
  static constexpr int kSamplingTimeLine = 1;
  static constexpr int kSamplingInterval = 2;
  static constexpr int kSamplingTimeMode = 4;

  explicit CStoreSensorsExt(int sampling = 0) : sampling_(sampling) {}

  bool Init() override;
  ULONG GetElapsed(LONG index) override;
  size_t GetCount() const override { return sensors_.size(); }
  CStoreSensor* GetByName(const char* key) const override;
  CStoreSensor* GetByIndex(size_t i) const override;
  bool HasSampleInterval() const override { return (sampling_ & kSamplingInterval) != 0; }
  bool HasTimeMode() const override { return (sampling_ & kSamplingTimeMode) != 0; }
  bool AddSensor(const char* storage_name, const char* key) override;

  // One row: a sample of every sensor, kNoValue for a sensor that the set
  // has no value of. False when a time or a sample of the set could not be
  // written (the other sensors still get theirs), and for an empty set,
  // which adds no row.
  bool AddSample(const CSensorsValueMap& values, ULONG time);
  bool AddValues(const CSensorsValueMap& values);
  // Removes every sensor whose key is one of the keys in the text (joined
  // by ':' or any other character that is no part of a key).
  bool RemoveSensors(const char* keys, bool notify);
  const std::string& GetKey(size_t i) const { return sensors_[i].key; }
  CStoreTimeLine* GetTimeLine() const { return time_line_.Get(); }

 protected:
  int sampling_;

 private:
  struct Entry {
    kelo::corelib::CManagedObjectPtr<CStoreSensor> sensor;
    std::string key;
  };
  kelo::corelib::CManagedObjectPtr<CStoreTimeLine> time_line_;
  DWORD tick_mark_ = 0;
  std::vector<Entry> sensors_;
};

class CStoreSensorsGeneric : public CStoreSensorsExt {
 public:
  explicit CStoreSensorsGeneric(CGenericConfig* config);
  ~CStoreSensorsGeneric() override;

  bool Init() override;
  bool DescribeSampleInterval(const kelo::corelib::CKeloProperty& property) const override;

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
