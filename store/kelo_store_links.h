// Links to other products the installation works with, and the permission
// objects of links, label reprints and the program's options.
#pragma once

#include <memory>

#include "store/kelo_store.h"
#include "store/kelo_store_object.h"

namespace kelo::store {

class CKeloStoreRegistryDefinitions;

class CKeloStoreLink : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3, VARIANT_ = 4, NAME = 5, MANUFACTURER = 10, PRODUCT = 11, LINK_TYPE = 12, ENABLED = 13,
  };

  CKeloStoreLink() = default;
  explicit CKeloStoreLink(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  CString GetName() const;
  CString GetManufacturer() const { return GetPropertyText(MANUFACTURER); }
  CString GetProduct() const { return GetPropertyText(PRODUCT); }
  CString GetLinkType() const { return GetPropertyText(LINK_TYPE); }
  ULONG GetVariant() const { return GetPropertyNumber(VARIANT_); }
  bool SetVariant(ULONG value, bool notify) { return SetPropertyNumber(VARIANT_, value, notify); }
  bool IsEnabled() const { return GetPropertyNumber(ENABLED) != 0; }
  bool SetEnabled(bool enabled, bool notify) { return SetPropertyNumber(ENABLED, enabled ? 1 : 0, notify); }
  // Ids 5, 10, 11 and 12 only; a type of "0" is refused and stays hidden.
  bool SetField(ULONG id, LPCSTR text);
  bool SetFieldFromText(LPCSTR id, LPCSTR text);
  kelo::corelib::CManagedObjectPtr<CKeloStoreRegistryDefinitions> GetRegistryDefinitions(bool create);
};

class CKeloStoreLinks : public CKeloStore {
 public:
  CKeloStoreLinks() = default;
  explicit CKeloStoreLinks(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}
  ~CKeloStoreLinks() override;

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
  static kelo::corelib::CManagedObjectPtr<CKeloStoreLinks> Create(ULONG mode);

  bool SetDefaults() { return true; }
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> GetNext();
  bool HasLinks() const;

  // A GUID name lives under its compact name; any other name as it is.
  static CString GetStorageNameOf(LPCSTR linkName);
  kelo::corelib::CKeloStorage GetLinkStorage(LPCSTR linkName) const;
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> GetLink(LPCSTR linkName) const;
  bool Exists(LPCSTR linkName) const;
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> FindByName(LPCSTR text);
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> NewLink();
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> CreateLink(LPCSTR linkName);
  // A copy of the link under its name; empty, with nothing changed, when
  // the name is taken or the copy fails.
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> AddLink(const CKeloStoreLink* link, bool notify);
  bool RemoveByName(LPCSTR linkName, bool notify);
  bool Remove(const CKeloStoreLink* link, bool notify);
  bool ContainsName(const CKeloStoreLink* link) const;

 private:
  kelo::corelib::CManagedObjectPtr<CKeloStoreLink> MakeLink(const kelo::corelib::CKeloStorage& child);

  std::unique_ptr<kelo::corelib::CKeloStorageEnumerator> enumerator_;
};

class CKeloStoreObjectLink : public CKeloStoreObject {
 public:
  enum Right : ULONG { ADD = 4, MODIFY = 5, DELETE_ = 6 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectLabel : public CKeloStoreObject {
 public:
  enum Right : ULONG { REPRINT = 4 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectSettings : public CKeloStoreObject {
 public:
  enum Right : ULONG { MODIFY = 4 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

}  // namespace kelo::store
