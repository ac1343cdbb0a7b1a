// CKeloStore: a typed, shared view of one node of the storage tree. A store
// class binds a class GUID and, for a fixed section, a section name, and
// reads and writes the node's values by meaning. Every operation on a store
// without a node answers false, 0, an empty text, an empty wrapper or an
// empty pointer and changes nothing.
#pragma once

#include <memory>

#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "store/kelo_store_stream.h"
#include "store/storage_client.h"

namespace kelo::store {

class CKeloStore : public kelo::corelib::CManagedObject {
 public:
  CKeloStore() = default;
  explicit CKeloStore(const kelo::corelib::CKeloStorage& storage) { Attach(storage); }
  ~CKeloStore() override = default;

  bool Attach(const kelo::corelib::CKeloStorage& storage);
  CKeloStore& operator=(const kelo::corelib::CKeloStorage& storage) {
    Attach(storage);
    return *this;
  }
  const kelo::corelib::CKeloStorage& GetStorage() const { return storage_; }
  // True when the store holds a node. (A store class may give IsValid a
  // meaning of its own, as the certificate does; HasNode keeps this one.)
  bool HasNode() const { return storage_.IsValid(); }
  bool IsValid() const { return HasNode(); }

  CString GetName() const;
  // Opened without creating: empty when the node lacks the property.
  kelo::corelib::CKeloProperty GetProperty(ULONG id) const;
  CString GetPropertyName(ULONG id) const;

  // The child of the class, else (with create and a section name) a new one
  // under the section name with the class; without a class the child of the
  // section name, never created.
  kelo::corelib::CKeloStorage OpenChildStorage(LPCSTR classId, LPCSTR sectionName, bool create, bool notify);

  kelo::corelib::CManagedObjectPtr<CKeloStore> GetChild(LPCOLESTR name) const;
  kelo::corelib::CManagedObjectPtr<CKeloStore> GetChildA(LPCSTR name) const;
  kelo::corelib::CManagedObjectPtr<CKeloStore> GetChildNamedAs(const kelo::corelib::CKeloStorage& storage) const;

  bool AddCopyOf(const kelo::corelib::CKeloStorage& source, bool asChild);
  bool AddCopyOf(const CKeloStore& source, bool asChild) { return AddCopyOf(source.GetStorage(), asChild); }
  bool Merge(const kelo::corelib::CKeloStorage& source, bool recurse, bool notify, bool force);
  bool Merge(const CKeloStore& source, bool recurse, bool notify, bool force) {
    return Merge(source.GetStorage(), recurse, notify, force);
  }

  bool RemoveChild(const CKeloStore* child, bool notify);
  bool RemoveChildA(LPCSTR name);

  void NotifyClients(kelo::storage::eStoreChangeTypes type, const CKeloStore* child = nullptr);
  void NotifyClients(kelo::storage::eStoreChangeTypes type, const kelo::corelib::CKeloStorage& child);
  void NotifyClients(kelo::storage::eStoreChangeTypes type, const kelo::corelib::CKeloProperty& child);
  void NotifyClients(kelo::storage::eStoreChangeTypes type, const kelo::corelib::CKeloStream& child);
  bool Commit();

  bool CollectProperties(kelo::corelib::CPropertyMap& map, ULONG displayMask, bool skipEmpty, bool includeInvisible) const;
  bool CheckRequired(ULONG* id) const;

  // The stream that bears the node's name, else "Packed"; with create a new
  // stream under the node's name. The holder reads through its own clone.
  kelo::corelib::CManagedObjectPtr<CKeloStoreStream> OpenStoreStream(bool create, bool notify);

  // Typed access by property id in the shapes every store class uses:
  // getters answer an empty text, 0 or a null date for an absent property;
  // setters write forced and never create a property.
  CString GetPropertyText(ULONG id) const;
  ULONG GetPropertyNumber(ULONG id) const;
  COleDateTime GetPropertyDate(ULONG id) const;
  bool SetPropertyText(ULONG id, LPCSTR text, bool notify);
  bool SetPropertyNumber(ULONG id, ULONG value, bool notify);
  bool SetPropertyDate(ULONG id, const COleDateTime& date, bool notify);

  // Class test shared by the IsKindOf statics: the GUIDs compared as values.
  static bool IsOfClass(const kelo::corelib::CKeloStorage& storage, LPCSTR classId);

  // Child accessor shapes over a store class T with static GetClassId and
  // GetStorageName (and SetDefaults for the Open form).
  template <class T>
  kelo::corelib::CManagedObjectPtr<T> GetChildStore(bool create, bool notify);
  template <class T>
  kelo::corelib::CManagedObjectPtr<T> OpenChildStore(bool create, bool notify);
  template <class T>
  kelo::corelib::CManagedObjectPtr<T> FindChildStore();

 protected:
  kelo::corelib::CKeloStorage storage_;
};

// A date read from a VARIANT: the null date for a missing or empty value and
// for one that is no date.
COleDateTime KeloDateFromVariant(const VARIANT& value);

template <class T>
kelo::corelib::CManagedObjectPtr<T> CKeloStore::GetChildStore(bool create, bool notify) {
  kelo::corelib::CKeloStorage child = OpenChildStorage(T::GetClassId(), T::GetStorageName(), create, notify);
  if (!child.IsValid()) return nullptr;
  kelo::corelib::CManagedObjectPtr<T> store = kelo::corelib::MakeManaged<T>(child);
  if (!store->HasNode()) return nullptr;
  return store;
}

template <class T>
kelo::corelib::CManagedObjectPtr<T> CKeloStore::OpenChildStore(bool create, bool notify) {
  kelo::corelib::CKeloStorage child = OpenChildStorage(T::GetClassId(), T::GetStorageName(), false, false);
  bool created = false;
  if (!child.IsValid() && create) {
    child = OpenChildStorage(T::GetClassId(), T::GetStorageName(), true, notify);
    created = child.IsValid();
  }
  if (!child.IsValid()) return nullptr;
  kelo::corelib::CManagedObjectPtr<T> store = kelo::corelib::MakeManaged<T>(child);
  if (!store->HasNode()) return nullptr;
  if (created) store->SetDefaults();
  return store;
}

template <class T>
kelo::corelib::CManagedObjectPtr<T> CKeloStore::FindChildStore() {
  kelo::corelib::CKeloStorage child = OpenChildStorage(T::GetClassId(), nullptr, false, false);
  if (!child.IsValid()) return nullptr;
  kelo::corelib::CManagedObjectPtr<T> store = kelo::corelib::MakeManaged<T>(child);
  if (!store->HasNode()) return nullptr;
  return store;
}

}  // namespace kelo::store
