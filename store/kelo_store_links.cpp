#include "store/kelo_store_links.h"

#include <cstdlib>

#include "store/default_rights.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_registry_definitions.h"
#include "store/list_helpers.h"
#include "store/store_attributes.h"

namespace kelo::store {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcCombo;
using kelo::storage::spcStatic;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::spfReadOnly;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kLinksClass[] = "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
constexpr char kLinkClass[] = "{086C5F24-0450-49E9-A915-0EA43157F76B}";

constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;
constexpr ULONG kValueDisplay = spdRecord | spdPrint | spdUser;

bool WriteText(const CKeloStorage& storage, ULONG id, LPCSTR text) {
  if (text == nullptr || !storage.IsValid()) return false;
  CKeloProperty property = storage.CreateProperty(id, sofNone);
  return property.IsValid() && property.SetValueString(text, false, true);
}

}  // namespace

// Link.

LPCSTR CKeloStoreLink::GetClassId() { return kLinkClass; }

bool CKeloStoreLink::SetDefaults() {
  if (!HasNode()) return false;
  SetCaption(storage_, CAPTION, kLinkClass, kCaptionDisplay);
  SetLook(NamedProperty(storage_, kLinkClass, MANUFACTURER), kValueDisplay, spcStatic, sptText);
  SetLook(NamedProperty(storage_, kLinkClass, PRODUCT), kValueDisplay, spcStatic, sptText);
  SetLook(NamedProperty(storage_, kLinkClass, LINK_TYPE), kValueDisplay | spdInvisible, spcStatic, sptText);
  CKeloProperty enabled = NamedProperty(storage_, kLinkClass, ENABLED);
  if (enabled.IsValid()) {
    enabled.SetFormat(TextId(FindModuleStringId(kLinkClass, ENABLED, STORE_TEXT_FORMAT)));
    enabled.SetValueULong(0, false, true);
    enabled.SetDefaultULong(0);
    SetLook(enabled, kValueDisplay, spcCombo, sptEnum);
    enabled.SetFlags(spfReadOnly);
  }
  return true;
}

CString CKeloStoreLink::GetName() const {
  CString name = GetPropertyText(NAME);
  name.TrimLeft();
  return name;
}

bool CKeloStoreLink::SetField(ULONG id, LPCSTR text) {
  switch (id) {
    case NAME:
    case MANUFACTURER:
    case PRODUCT:
      return WriteText(storage_, id, text);
    case LINK_TYPE: {
      if (text == nullptr || CString(text) == "0") return false;
      if (!WriteText(storage_, id, text)) return false;
      CKeloProperty type = GetProperty(LINK_TYPE);
      type.SetDisplay(type.GetDisplay() & ~static_cast<ULONG>(spdInvisible));
      return true;
    }
    default:
      return false;
  }
}

bool CKeloStoreLink::SetFieldFromText(LPCSTR id, LPCSTR text) {
  if (id == nullptr) return false;
  return SetField(static_cast<ULONG>(std::atoi(id)), text);
}

CManagedObjectPtr<CKeloStoreRegistryDefinitions> CKeloStoreLink::GetRegistryDefinitions(bool create) {
  if (!HasNode()) return nullptr;
  LPCSTR name = CKeloStoreRegistryDefinitions::GetStorageName();
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  bool created = false;
  if (!child.IsValid() && create) {
    child = CreateChildOfClass(storage_, name, CKeloStoreRegistryDefinitions::GetClassId());
    created = child.IsValid();
  }
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreRegistryDefinitions> definitions = MakeManaged<CKeloStoreRegistryDefinitions>(child);
  if (created) definitions->InitNew();
  return definitions;
}

// Link list.

CKeloStoreLinks::~CKeloStoreLinks() = default;

LPCSTR CKeloStoreLinks::GetClassId() { return kLinksClass; }
LPCSTR CKeloStoreLinks::GetStorageName() { return "Links"; }

CManagedObjectPtr<CKeloStoreLinks> CKeloStoreLinks::Create(ULONG mode) {
  CKeloStorage storage = CKeloStorage::CreateTemporary(mode);
  if (!storage.IsValid() || !storage.SetClass(kLinksClass)) return nullptr;
  return MakeManaged<CKeloStoreLinks>(storage);
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::MakeLink(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreLink>(child);
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::GetFirst() {
  if (!HasNode()) return nullptr;
  enumerator_ = std::make_unique<CKeloStorageEnumerator>(storage_.GetStorageEnumerator());
  return MakeLink(enumerator_->GetFirst());
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::GetNext() {
  if (!HasNode() || !enumerator_) return nullptr;
  return MakeLink(enumerator_->GetNext());
}

bool CKeloStoreLinks::HasLinks() const { return HasNode() && CountChildren(storage_) > 0; }

CString CKeloStoreLinks::GetStorageNameOf(LPCSTR linkName) {
  if (linkName == nullptr) return CString();
  if (linkName[0] == '{' && CKeloStorage::IsGuidString(linkName)) {
    CComBSTR compact = CKeloStorage::MakeCompactNameOf(linkName);
    if (compact) return CString(static_cast<LPCOLESTR>(compact));
  }
  return CString(linkName);
}

CKeloStorage CKeloStoreLinks::GetLinkStorage(LPCSTR linkName) const {
  const CString name = GetStorageNameOf(linkName);
  if (name.IsEmpty() || !HasNode()) return CKeloStorage();
  return storage_.GetStorage(name, sofNone);
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::GetLink(LPCSTR linkName) const {
  CKeloStorage child = GetLinkStorage(linkName);
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreLink>(child);
}

bool CKeloStoreLinks::Exists(LPCSTR linkName) const { return GetLinkStorage(linkName).IsValid(); }

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::FindByName(LPCSTR text) {
  if (text == nullptr) return nullptr;
  for (CManagedObjectPtr<CKeloStoreLink> link = GetFirst(); link; link = GetNext()) {
    if (link->GetName() == text) return link;
  }
  return nullptr;
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::NewLink() {
  if (!HasNode()) return nullptr;
  CKeloStorage child = storage_.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  if (!child.SetClass(kLinkClass)) {
    storage_.RemoveStorage(child);
    return nullptr;
  }
  CManagedObjectPtr<CKeloStoreLink> link = MakeLink(child);
  link->SetDefaults();
  return link;
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::CreateLink(LPCSTR linkName) {
  const CString name = GetStorageNameOf(linkName);
  if (name.IsEmpty() || !HasNode()) return nullptr;
  CManagedObjectPtr<CKeloStoreLink> link = MakeLink(CreateChildOfClass(storage_, name.GetString(), kLinkClass));
  if (link) link->SetDefaults();
  return link;
}

CManagedObjectPtr<CKeloStoreLink> CKeloStoreLinks::AddLink(const CKeloStoreLink* source, bool notify) {
  if (source == nullptr || !source->HasNode() || !HasNode()) return nullptr;
  const CString name = GetStorageNameOf(source->GetName());
  if (name.IsEmpty() || storage_.GetStorage(name, sofNone).IsValid()) return nullptr;
  CKeloStorage child = CreateChildOfClass(storage_, name.GetString(), kLinkClass);
  if (!child.IsValid()) return nullptr;
  if (!child.AddCopyOf(source->GetStorage(), false)) {
    storage_.RemoveStorage(name);
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return MakeLink(child);
}

bool CKeloStoreLinks::RemoveByName(LPCSTR linkName, bool notify) {
  if (linkName == nullptr || *linkName == '\0' || !HasNode()) return false;
  // A link named by a GUID lives under the compact form of that GUID.
  const CString name = GetStorageNameOf(linkName);
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid() || !storage_.RemoveStorage(name)) return false;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_DELETE, child);
  return true;
}

bool CKeloStoreLinks::Remove(const CKeloStoreLink* link, bool notify) {
  return link != nullptr && RemoveByName(link->GetName(), notify);
}

bool CKeloStoreLinks::ContainsName(const CKeloStoreLink* link) const {
  return link != nullptr && Exists(link->GetName());
}

// Permission objects.

KELO_PERMISSION_OBJECT(CKeloStoreObjectLink,
                       BuildStandardRights(GetStorageName(), {ADD, MODIFY, DELETE_}, {3, 7, 1, 6, 2, 5, 4}))
KELO_PERMISSION_OBJECT(CKeloStoreObjectLabel, BuildStandardRights(GetStorageName(), {REPRINT}, {3, 7, 1, 6, 2, 5, 4}))
KELO_PERMISSION_OBJECT(CKeloStoreObjectSettings,
                       BuildStandardRights(GetStorageName(), {MODIFY}, {3, 7, 1, 6, 2, 5, 4}))

}  // namespace kelo::store
