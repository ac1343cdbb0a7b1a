#include "store/kelo_store_modules.h"

#include "record_format/section_table.h"
#include "store/list_helpers.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;
using kelo::storage::sofNone;
using kelo::storage::spdPrint;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kPropText = 4;
constexpr ULONG kPropModuleName = 4;
constexpr ULONG kPropVersion = 5;

CManagedObjectPtr<CKeloStoreModule> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreModule>(child);
}

}  // namespace

LPCSTR CKeloStoreModules::GetClassId() { return SectionClass(Section::Modules); }
LPCSTR CKeloStoreModules::GetStorageName() { return SectionName(Section::Modules); }
bool CKeloStoreModules::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CString CKeloStoreModules::GetText() const { return GetPropertyText(kPropText); }

bool CKeloStoreModules::SetText(LPCSTR text) {
  if (text == nullptr || !IsValid()) return false;
  return storage_.CreateProperty(kPropText).SetValueString(text, false, true);
}

LONG CKeloStoreModules::GetCount(bool refresh) {
  if (count_ == -1 || refresh) count_ = kelo::store::CountChildren(storage_);
  return count_;
}

CManagedObjectPtr<CKeloStoreModule> CKeloStoreModules::GetModuleAt(ULONG index) {
  LONG count = GetCount(false);
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  return Wrap(kelo::store::ChildAt(storage_, index));
}

CManagedObjectPtr<CKeloStoreModule> CKeloStoreModules::GetModule(LPCSTR name, bool create) {
  if (name == nullptr || !IsValid()) return nullptr;
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid() && create) {
    child = kelo::store::CreateChildOfClass(storage_, name, CKeloStoreModule::GetClassId());
  }
  return Wrap(child);
}

LPCSTR CKeloStoreModule::GetClassId() { return SectionClass(Section::Module); }
bool CKeloStoreModule::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

bool CKeloStoreModule::SetEntry(ULONG id, LPCSTR name, LPCSTR value) {
  if (!IsValid()) return false;
  CKeloProperty property = storage_.CreateProperty(id);
  if (!property.IsValid()) return false;
  property.SetName(name);
  if (value != nullptr) property.SetValueString(value, false, true);
  property.SetDisplay(spdPrint);
  return true;
}

bool CKeloStoreModule::SetModuleName(LPCSTR name, LPCSTR value) { return SetEntry(kPropModuleName, name, value); }
bool CKeloStoreModule::SetVersion(LPCSTR name, LPCSTR value) { return SetEntry(kPropVersion, name, value); }
CString CKeloStoreModule::GetModuleName() const { return GetPropertyText(kPropModuleName); }
CString CKeloStoreModule::GetVersion() const { return GetPropertyText(kPropVersion); }

}  // namespace kelo::store
