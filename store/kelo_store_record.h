// The root of a record file: one process cycle, holding the copy of the
// device description that recorded it.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDevice;
class CKeloStoreModules;
class CKeloStoreSignatory;

class CKeloStoreRecord : public CKeloStore {
 public:
  CKeloStoreRecord() = default;
  explicit CKeloStoreRecord(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Found by its class only, whatever its name; never created.
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevice> GetDevice();
  // The modules that wrote the record; a missing list is made silently.
  kelo::corelib::CManagedObjectPtr<CKeloStoreModules> GetModules(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreSignatory> GetSignatory(bool create, bool notify);
};

}  // namespace kelo::store
