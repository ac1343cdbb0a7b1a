// A routine test kept as a file of its own: the routine-test form, copies of
// the device information and process data, its release and the table of the
// records it covers.
#pragma once

#include "store/kelo_store_file.h"

namespace kelo::store {

class CKeloStoreRoutineTest;
class CKeloStoreClearing;
class CKeloStoreTable;

class CKeloStoreFileRoutineTest : public CKeloStoreFile {
 public:
  CKeloStoreFileRoutineTest() = default;
  explicit CKeloStoreFileRoutineTest(const kelo::corelib::CKeloStorage& storage) : CKeloStoreFile(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  kelo::corelib::CManagedObjectPtr<CKeloStoreRoutineTest> GetRoutineTest(bool create, bool notify);
  // A new release section gets the defaults of a routine-test release.
  kelo::corelib::CManagedObjectPtr<CKeloStoreClearing> GetClearing(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreTable> GetRecordsTable(bool create, bool notify);

  // A new file in memory from a device's routine test; empty when the
  // storage is no device, has no routine test or a copy fails.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreFileRoutineTest> CreateFromDevice(const kelo::corelib::CKeloStorage& device);
};

}  // namespace kelo::store
