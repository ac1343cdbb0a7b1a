// A store over a node of unknown class that finds the typed sections on the
// node itself or as its children, so that the same call works on a device
// list, a device and a record's device copy.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDevices;
class CKeloStoreDevice;
class CKeloStoreServiceNotes;
class CKeloStoreServiceNote;
class CKeloStoreRuntimes;
class CKeloStoreCounters;
class CKeloStoreUserFields;
class CKeloStoreRoutineTest;
class CKeloStoreClearing;

class CKeloStoreUnknown : public CKeloStore {
 public:
  CKeloStoreUnknown() = default;
  explicit CKeloStoreUnknown(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}
  // Over the property's parent node.
  explicit CKeloStoreUnknown(const kelo::corelib::CKeloProperty& property) : CKeloStore(property.GetParent()) {}

  static LPCSTR GetClassId();

  kelo::corelib::CManagedObjectPtr<CKeloStoreDevices> GetDevices(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevice> GetDevice(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserFields> GetUserFields(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreRoutineTest> GetRoutineTest(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNotes> GetServiceNotes(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> GetServiceNote(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreClearing> GetClearing(bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreRuntimes> GetRuntimes(bool create);
  // The counters of this node as the device's Open form makes them.
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounters> GetCounters(bool create);

  // The node itself when it is of class T, else its child section of T.
  template <class T>
  kelo::corelib::CManagedObjectPtr<T> GetTyped(bool create) {
    if (IsOfClass(storage_, T::GetClassId())) {
      kelo::corelib::CManagedObjectPtr<T> self = kelo::corelib::MakeManaged<T>(storage_);
      return self->HasNode() ? self : nullptr;
    }
    return GetChildStore<T>(create, false);
  }
};

}  // namespace kelo::store
