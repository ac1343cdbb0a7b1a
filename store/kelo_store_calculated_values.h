// Calculated values (indicators such as lethality values that channels
// compute from the curves) and the runtime list. The store model reaches
// their entries only through the lists; the channel components and the
// parser framework own the entries' properties.
#pragma once

#include <memory>

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreCalculatedValue : public CKeloStore {
 public:
  CKeloStoreCalculatedValue() = default;
  explicit CKeloStoreCalculatedValue(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);
};

class CKeloStoreCalculatedValues : public CKeloStore {
 public:
  CKeloStoreCalculatedValues() = default;
  explicit CKeloStoreCalculatedValues(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // Child nodes, counted once (or again with recount).
  LONG GetCount(bool recount);
  kelo::corelib::CManagedObjectPtr<CKeloStoreCalculatedValue> GetValue(ULONG index);
  kelo::corelib::CManagedObjectPtr<CKeloStoreCalculatedValue> GetValueByName(LPCSTR name);
  // The section's caption.
  bool SetDefaults();

 private:
  LONG count_ = -1;
};

class CKeloStoreRuntime : public CKeloStore {
 public:
  CKeloStoreRuntime() = default;
  explicit CKeloStoreRuntime(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);
};

class CKeloStoreRuntimes : public CKeloStore {
 public:
  CKeloStoreRuntimes() = default;
  explicit CKeloStoreRuntimes(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}
  ~CKeloStoreRuntimes() override;

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  LONG GetCount(bool recount);
  kelo::corelib::CManagedObjectPtr<CKeloStoreRuntime> GetRuntime(ULONG index);
  // With create, a missing runtime is made under the name with the runtime
  // class; no notification.
  kelo::corelib::CManagedObjectPtr<CKeloStoreRuntime> GetRuntimeByName(LPCSTR name, bool create);
  kelo::corelib::CManagedObjectPtr<CKeloStoreRuntime> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreRuntime> GetNext();

 private:
  LONG count_ = -1;
  std::unique_ptr<kelo::corelib::CKeloStorageEnumerator> enumerator_;
};

}  // namespace kelo::store
