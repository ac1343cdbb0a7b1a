#include "store/kelo_store_object.h"

#include <cstring>

#include "store/kelo_store_manager.h"
#include "store/section_table.h"

namespace kelo::store {
namespace {

constexpr ULONG kRightDisplay = spdRecord | spdPrint | spdUser;
constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;

template <class T>
CKeloStoreObject* Make(const CKeloStorage& storage) {
  return new T(storage);
}

// clang-format off
constexpr PermissionObjectClass kClasses[] = {
    {"Rlqthb14FmybutonOlsqn3c1Ff", "CKeloStoreObjectRecord", &Make<CKeloStoreObjectRecord>},
    {"U6r3zuapAjmqqmm5Pz177tjxFi", "CKeloStoreObjectDevice", nullptr},
    {"RsxbopgfJptwugwgNh5epsh3Me", "CKeloStoreObjectAudit", nullptr},
    {"Fdisajnq3upeu34kBypcd5rhJg", "CKeloStoreObjectGroup", nullptr},
    {"Qxc3qvhqK2gguwclYk3w00bx1f", "CKeloStoreObjectUser", nullptr},
    {"AnkwgpswGdfsuywvMm1zh2myKb", "CKeloStoreObjectCompany", nullptr},
    {"N32ouu4pMqf3egsoAqx30g11Id", "CKeloStoreObjectApplication", nullptr},
    {"D0wo2je3Uynzels1YdkqsfflYa", "CKeloStoreObjectSettings", nullptr},
    {"2bt140ghD3fgucc1UbfvpxxqIe", "CKeloStoreObjectUserSettings", nullptr},
    {"P3esjb3l3k4juh0xU5ecpf2s0g", "CKeloStoreObjectSecurity", nullptr},
    {"Aunnxp3aRpztunczQvhrre5wWg", "CKeloStoreObjectLink", nullptr},
    {"2ssc02tf2nr2egg0Owtlq0baGd", "CKeloStoreObjectLabel", nullptr},
};

constexpr LPCSTR kRecordKey = kClasses[0].storageName;

constexpr KeloDefaultRight kRecordRights[] = {
    {3, CKeloStoreObjectRecord::VALIDATE, 1, 0, kRecordKey},
    {7, CKeloStoreObjectRecord::VALIDATE, 1, 1, kRecordKey},
    {1, CKeloStoreObjectRecord::VALIDATE, 1, 1, kRecordKey},
    {2, CKeloStoreObjectRecord::VALIDATE, 1, 1, kRecordKey},
    {6, CKeloStoreObjectRecord::ADD, 0, 1, kRecordKey},
    {4, CKeloStoreObjectRecord::ADD, 1, 1, kRecordKey},
    {4, CKeloStoreObjectRecord::VALIDATE, 1, 1, kRecordKey},
    {4, CKeloStoreObjectRecord::STOP_RECORDING, 0, 0, kRecordKey},
    {5, CKeloStoreObjectRecord::ADD, 1, 1, kRecordKey},
    {5, CKeloStoreObjectRecord::VALIDATE, 1, 1, kRecordKey},
    {5, CKeloStoreObjectRecord::STOP_RECORDING, 1, 1, kRecordKey},
};
// clang-format on

}  // namespace

std::span<const PermissionObjectClass> PermissionObjectClasses() { return kClasses; }

}  // namespace kelo::store

using namespace kelo::store;

CKeloStoreObject::CKeloStoreObject(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreObject::GetClassId() { return SectionClass(Section::PermissionObject); }

bool CKeloStoreObject::InitRights(ULONG) { return false; }

bool CKeloStoreObject::AddCaption(LPCSTR key) {
  CKeloProperty caption = m_storage.CreateProperty(CKeloStoreObjectRecord::CAPTION, sofNone);
  if (!caption.IsValid()) return false;
  caption.SetName(TextId(FindModuleStringId(key, CKeloStoreObjectRecord::CAPTION, STORE_TEXT_CAPTION)));
  caption.SetDisplay(kCaptionDisplay);
  return true;
}

bool CKeloStoreObject::AddRight(ULONG id, UINT nameId, UINT formatId, ULONG value, bool readOnly) {
  if (!HasNode()) return false;
  CKeloProperty right = m_storage.CreateProperty(id, sofNone);
  if (!right.IsValid()) return false;
  right.SetName(TextId(nameId));
  right.SetFormat(TextId(formatId));
  right.SetDisplay(kRightDisplay);
  right.SetType(sptEnum);
  right.SetControl(spcCombo);
  right.SetValueULong(value, false, false);
  if (readOnly) right.SetFlags(spfReadOnly);
  return true;
}

bool CKeloStoreObject::AddRights(ULONG groupKind, const KeloDefaultRight* table, int count) {
  if (table == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    const KeloDefaultRight& row = table[i];
    if (row.groupKind != groupKind) continue;
    const LONG right = static_cast<LONG>(row.right);
    const UINT formatId = FindModuleStringId(row.key, right, STORE_TEXT_FORMAT);
    const UINT nameId = FindModuleStringId(row.key, right, STORE_TEXT_CAPTION);
    AddRight(row.right, nameId, formatId, row.value, (row.readOnly & 1) != 0);
  }
  return true;
}

bool CKeloStoreObject::NextRight(CKeloProperty property, ULONG* id, ULONG* value) {
  for (; property.IsValid(); property = m_rights.GetNext()) {
    if ((property.GetType() & sptTypesMask) != sptEnum) continue;
    if (id != nullptr) *id = property.GetId();
    if (value != nullptr) *value = property.GetValueULong();
    return true;
  }
  return false;
}

bool CKeloStoreObject::GetFirstRight(ULONG* id, ULONG* value) {
  if (!HasNode()) return false;
  m_rights = CKeloPropertyEnumerator(m_storage.GetPropertyEnumerator());
  return NextRight(m_rights.GetFirst(), id, value);
}

bool CKeloStoreObject::GetNextRight(ULONG* id, ULONG* value) {
  if (!HasNode()) return false;
  return NextRight(m_rights.GetNext(), id, value);
}

LPCSTR CKeloStoreObjectRecord::GetStorageName() { return kRecordKey; }

bool CKeloStoreObjectRecord::InitRights(ULONG groupKind) {
  if (!HasNode()) return false;
  AddCaption(kRecordKey);
  return AddRights(groupKind, kRecordRights, static_cast<int>(std::size(kRecordRights)));
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::GetObject(LPCSTR name, ULONG groupKind) {
  if (name == nullptr || *name == '\0' || !HasNode()) return nullptr;
  const PermissionObjectClass* match = nullptr;
  for (const PermissionObjectClass& candidate : PermissionObjectClasses()) {
    if (std::strcmp(candidate.storageName, name) == 0) {
      match = &candidate;
      break;
    }
  }
  // A name of no known class gets no node: an unknown child would only
  // clutter the permission list.
  if (match == nullptr || match->make == nullptr) return nullptr;
  CKeloStorage child = m_storage.GetStorage(name, sofNone);
  if (!child.IsValid()) {
    child = m_storage.CreateStorage(name, sofNone);
    if (!child.IsValid()) return nullptr;
    child.SetClass(CKeloStoreObject::GetClassId());
  }
  CManagedObjectPtr<CKeloStoreObject> object(match->make(child));
  object->InitRights(groupKind);
  return object;
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return CManagedObjectPtr<CKeloStoreObject>(new CKeloStoreObject(child));
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::GetFirst() {
  if (!HasNode()) return nullptr;
  m_objects = CKeloStorageEnumerator(m_storage.GetStorageEnumerator());
  return Wrap(m_objects.GetFirst());
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::GetNext() {
  if (!HasNode()) return nullptr;
  return Wrap(m_objects.GetNext());
}
