// CStoreCalculatedValueZero: the lethality value of a cycle (A0 of a
// washer-disinfector, F0 of a steam steriliser), kept up to date in its
// entry of the record's calculated values while the cycle is recorded.
//
// The entry ("CalculatedValue01") comes with the device's sections: the
// device module writes its parameters (z, reference, start, tolerance,
// spread) and the key of the sensor whose curve feeds the value. Init reads
// them; every sample set then adds the time since the previous one,
// weighted at the new sample's temperature, and the value is written as
// text (property 3) and as a number (4102) where the entry has those
// properties. Nothing is created here: a record without the entry gets no
// value, an entry without a source sensor only takes values set directly.
//
// One writer serves one cycle and is used from the parser's own calls only.
#pragma once

#include <optional>
#include <string>

#include "platform/corelib/maths/zero_value.h"
#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/framework/store_sensor.h"

namespace kelo::parsers {

class CStoreCalculatedValueZero : public CStoreCalculatedValue {
 public:
  ~CStoreCalculatedValueZero() override;

  // Reads the parameters and binds the source sensor; true also when the
  // entry names no sensor (the value then only changes through SetValue).
  bool Init() override;
  // One sample set at `time` (1/100 s since the cycle began). Always false:
  // the section writer has nothing to count.
  bool Process(const CSensorsValueMap& values, ULONG time) override;

  // The device's own value replaces the running sum and is written. False
  // without an accumulator or when the write failed.
  bool SetValue(double value);
  // Writes the current value; false when nothing could be written.
  bool WriteValue();

  const kelo::maths::CZeroValue* GetAccumulator() const { return accumulator_.Get(); }

 protected:
  // `entry` may be empty.
  CStoreCalculatedValueZero(const kelo::corelib::CKeloStorage& entry, kelo::corelib::CManagedObjectPtr<kelo::maths::CZeroValue> accumulator);

 private:
  void ReadParameters();
  void BindSourceSensor();

  kelo::corelib::CManagedObjectPtr<kelo::maths::CZeroValue> accumulator_;
  std::optional<ULONG> previous_time_;
  kelo::corelib::CManagedObjectPtr<CStoreSensor> source_sensor_;
  std::string source_sensor_id_;
};

// A0 in seconds: reference 80 °C, spread 3, tolerance 0.5 (the record's
// parameters win where it has them).
class CZeroValueA : public kelo::maths::CZeroValue {
 public:
  CZeroValueA();
  double GetValue() const override { return GetSum(); }
};

class CStoreCalculatedValueZeroA : public CStoreCalculatedValueZero {
 public:
  explicit CStoreCalculatedValueZeroA(const kelo::corelib::CKeloStorage& entry);
};

// F0 in minutes: reference 121 °C, no spread, no tolerance.
class CStoreCalculatedValueZeroF : public CStoreCalculatedValueZero {
 public:
  explicit CStoreCalculatedValueZeroF(const kelo::corelib::CKeloStorage& entry);
};

// The class key under which a configuration registers its lethality value
// and under which the recording switches it on and off.
inline constexpr const char* kZeroValueClassKey = "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}";

// Opens the record's entry "CalculatedValue01" (nothing is created) and,
// when it is there, adds an A0 writer over it to `values` under the class
// key. False when the record has no such entry.
bool RegisterZeroValueA(CStoreCalculatedValuesExt& values);

}  // namespace kelo::parsers
