// The module list of a record: which program module, in which version,
// wrote the record.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreModule;

class CKeloStoreModules : public CKeloStore {
 public:
  CKeloStoreModules() = default;
  explicit CKeloStoreModules(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  CString GetText() const;
  bool SetText(LPCSTR text);
  // Child nodes of every class, counted once (or again with refresh).
  LONG GetCount(bool refresh);
  kelo::corelib::CManagedObjectPtr<CKeloStoreModule> GetModuleAt(ULONG index);
  // The child of that name whatever its class; with create a missing one
  // is made with the module class.
  kelo::corelib::CManagedObjectPtr<CKeloStoreModule> GetModule(LPCSTR name, bool create);

 private:
  LONG count_ = -1;
};

class CKeloStoreModule : public CKeloStore {
 public:
  CKeloStoreModule() = default;
  explicit CKeloStoreModule(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // Names the property and shows it in printouts; sets the value only when
  // one is given.
  bool SetModuleName(LPCSTR name, LPCSTR value);
  bool SetVersion(LPCSTR name, LPCSTR value);
  CString GetModuleName() const;
  CString GetVersion() const;

 private:
  bool SetEntry(ULONG id, LPCSTR name, LPCSTR value);
};

}  // namespace kelo::store
