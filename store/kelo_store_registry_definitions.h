// Registry definitions of a link: a list of small records of five fields.
#pragma once

#include <memory>

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreRegistryDefinition : public CKeloStore {
 public:
  enum Field : ULONG { FIELD_20 = 20, FIELD_21 = 21, FIELD_22 = 22, FIELD_23 = 23, FIELD_24 = 24 };

  CKeloStoreRegistryDefinition() = default;
  explicit CKeloStoreRegistryDefinition(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // The field named by the decimal id text (20 to 24); numbers for 22 and
  // 24; field 23 also takes a name, a control and a type (hexadecimal).
  bool SetField(LPCSTR id, LPCSTR value, LPCSTR name, LPCSTR control, LPCSTR type);
  // Display texts without surrounding white space; a missing field is made.
  CString GetField20() const { return GetField(FIELD_20); }
  CString GetField21() const { return GetField(FIELD_21); }
  CString GetField22() const { return GetField(FIELD_22); }
  CString GetField23() const { return GetField(FIELD_23); }
  CString GetField24() const { return GetField(FIELD_24); }
  bool SetField23(LPCSTR text);

 private:
  CString GetField(ULONG id) const;
};

class CKeloStoreRegistryDefinitions : public CKeloStore {
 public:
  CKeloStoreRegistryDefinitions() = default;
  explicit CKeloStoreRegistryDefinitions(const kelo::corelib::CKeloStorage& storage);
  ~CKeloStoreRegistryDefinitions() override;

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool InitNew();
  bool SetDefaults() { return InitNew(); }
  kelo::corelib::CManagedObjectPtr<CKeloStoreRegistryDefinition> AddDefinition();
  kelo::corelib::CManagedObjectPtr<CKeloStoreRegistryDefinition> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreRegistryDefinition> GetNext();

 private:
  std::unique_ptr<kelo::corelib::CKeloStorageEnumerator> enumerator_;
};

}  // namespace kelo::store
