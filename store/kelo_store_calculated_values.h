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
  explicit CKeloStoreCalculatedValue(const CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const CKeloStorage& storage);
};

class CKeloStoreCalculatedValues : public CKeloStore {
 public:
  CKeloStoreCalculatedValues() = default;
  explicit CKeloStoreCalculatedValues(const CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage);

  // Child nodes, counted once (or again with recount).
  LONG GetCount(bool recount);
  CManagedObjectPtr<CKeloStoreCalculatedValue> GetValue(ULONG index);
  CManagedObjectPtr<CKeloStoreCalculatedValue> GetValueByName(LPCSTR name);
  // The section's caption.
  bool SetDefaults();

 private:
  LONG count_ = -1;
};

class CKeloStoreRuntime : public CKeloStore {
 public:
  CKeloStoreRuntime() = default;
  explicit CKeloStoreRuntime(const CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const CKeloStorage& storage);
};

class CKeloStoreRuntimes : public CKeloStore {
 public:
  CKeloStoreRuntimes() = default;
  explicit CKeloStoreRuntimes(const CKeloStorage& storage) : CKeloStore(storage) {}
  ~CKeloStoreRuntimes() override;

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage);

  LONG GetCount(bool recount);
  CManagedObjectPtr<CKeloStoreRuntime> GetRuntime(ULONG index);
  // With create, a missing runtime is made under the name with the runtime
  // class; no notification.
  CManagedObjectPtr<CKeloStoreRuntime> GetRuntimeByName(LPCSTR name, bool create);
  CManagedObjectPtr<CKeloStoreRuntime> GetFirst();
  CManagedObjectPtr<CKeloStoreRuntime> GetNext();

 private:
  LONG count_ = -1;
  std::unique_ptr<CKeloStorageEnumerator> enumerator_;
};

}  // namespace kelo::store
