// The settings of sealers: limits a sealing must respect and a few values
// for the recording of sealings. Labels, formats and masks come from the
// module's store manager; values a user set are kept.
#pragma once

#include "store/kelo_store.h"

namespace kelo::devices {

class CKeloStoreSealingLimits : public kelo::store::CKeloStore {
 public:
  enum Flags : ULONG { kTemperatureDifference = 1 };
  explicit CKeloStoreSealingLimits(const kelo::corelib::CKeloStorage& storage);
  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  // False for flags 0 or an invalid storage; else the result of the
  // section's own properties.
  static bool WriteSection(const kelo::corelib::CKeloStorage& device, ULONG flags);
  bool Initialise();
};

class CKeloStoreSealingLimitsTemperatureDifference : public kelo::store::CKeloStore {
 public:
  explicit CKeloStoreSealingLimitsTemperatureDifference(const kelo::corelib::CKeloStorage& storage);
  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool WriteSection(const kelo::corelib::CKeloStorage& limits);
  bool Initialise();
};

class CKeloStoreSealingMiscellaneous : public kelo::store::CKeloStore {
 public:
  explicit CKeloStoreSealingMiscellaneous(const kelo::corelib::CKeloStorage& storage);
  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool WriteSection(const kelo::corelib::CKeloStorage& device);
  bool Initialise();
};

}  // namespace kelo::devices
