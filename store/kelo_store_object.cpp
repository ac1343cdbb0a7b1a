#include "store/kelo_store_object.h"

#include <cstring>

#include "record_format/section_table.h"
#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::storage::spcCombo;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::spfReadOnly;
using kelo::storage::sptEnum;
using kelo::storage::sptTypesMask;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kRightDisplay = spdRecord | spdPrint | spdUser;
constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;

// The records object's default rights, built once on first use.
const KeloDefaultRight* RecordRights(int* count) {
  using R = CKeloStoreObjectRecord;
  const LPCSTR key = R::GetStorageName();
  static const KeloDefaultRight kRows[] = {
      {3, R::VALIDATE, 1, 0, key},       {7, R::VALIDATE, 1, 1, key}, {1, R::VALIDATE, 1, 1, key},
      {2, R::VALIDATE, 1, 1, key},       {6, R::ADD, 0, 1, key},      {4, R::ADD, 1, 1, key},
      {4, R::VALIDATE, 1, 1, key},       {4, R::STOP_RECORDING, 0, 0, key}, {5, R::ADD, 1, 1, key},
      {5, R::VALIDATE, 1, 1, key},       {5, R::STOP_RECORDING, 1, 1, key},
  };
  *count = static_cast<int>(std::size(kRows));
  return kRows;
}

}  // namespace

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

CKeloStoreObject::CKeloStoreObject(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreObject::GetClassId() { return SectionClass(Section::PermissionObject); }

bool CKeloStoreObject::InitRights(ULONG) { return false; }

bool CKeloStoreObject::AddCaption(LPCSTR key) {
  CKeloProperty caption = storage_.CreateProperty(CKeloStoreObjectRecord::CAPTION, sofNone);
  if (!caption.IsValid()) return false;
  caption.SetName(TextId(FindModuleStringId(key, CKeloStoreObjectRecord::CAPTION, STORE_TEXT_CAPTION)));
  caption.SetDisplay(kCaptionDisplay);
  return true;
}

bool CKeloStoreObject::AddRight(ULONG id, UINT nameId, UINT formatId, ULONG value, bool readOnly) {
  if (!HasNode()) return false;
  CKeloProperty right = storage_.CreateProperty(id, sofNone);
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
  for (; property.IsValid(); property = rights_.GetNext()) {
    if ((property.GetType() & sptTypesMask) != sptEnum) continue;
    if (id != nullptr) *id = property.GetId();
    if (value != nullptr) *value = property.GetValueULong();
    return true;
  }
  return false;
}

bool CKeloStoreObject::GetFirstRight(ULONG* id, ULONG* value) {
  if (!HasNode()) return false;
  rights_ = CKeloPropertyEnumerator(storage_.GetPropertyEnumerator());
  return NextRight(rights_.GetFirst(), id, value);
}

bool CKeloStoreObject::GetNextRight(ULONG* id, ULONG* value) {
  if (!HasNode()) return false;
  return NextRight(rights_.GetNext(), id, value);
}

LPCSTR CKeloStoreObjectRecord::GetStorageName() { return PermissionObjectClasses()[0].storageName; }

bool CKeloStoreObjectRecord::InitRights(ULONG groupKind) {
  if (!HasNode()) return false;
  AddCaption(GetStorageName());
  int count = 0;
  const KeloDefaultRight* rows = RecordRights(&count);
  return AddRights(groupKind, rows, count);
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
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid()) {
    child = storage_.CreateStorage(name, sofNone);
    if (!child.IsValid()) return nullptr;
    child.SetClass(CKeloStoreObject::GetClassId());
  }
  CManagedObjectPtr<CKeloStoreObject> object(match->make(child));
  object->InitRights(groupKind);
  return object;
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreObject>(child);
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::GetFirst() {
  if (!HasNode()) return nullptr;
  objects_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  return Wrap(objects_.GetFirst());
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreObjects::GetNext() {
  if (!HasNode()) return nullptr;
  return Wrap(objects_.GetNext());
}

}  // namespace kelo::store
