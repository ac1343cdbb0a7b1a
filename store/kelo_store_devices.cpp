#include "store/kelo_store_devices.h"

#include "platform/base/mutex.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/list_helpers.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kPropChargeNumber = 4;

// Charge numbers come from one settings file per process; every store over
// it takes its number under this lock.
kelo::Mutex g_chargeNumberLock;

CManagedObjectPtr<CKeloStoreDevice> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreDevice>(child);
}

}  // namespace

// --- Device list -----------------------------------------------------------

CKeloStoreDevices::~CKeloStoreDevices() = default;

LPCSTR CKeloStoreDevices::GetClassId() { return SectionClass(Section::Devices); }
LPCSTR CKeloStoreDevices::GetStorageName() { return "Devices"; }
bool CKeloStoreDevices::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CManagedObjectPtr<CKeloStoreDevices> CKeloStoreDevices::CreateTemporary(ULONG mode) {
  CKeloStorage storage = CKeloStorage::CreateTemporary(mode);
  if (!storage.IsValid() || !storage.SetClass(GetClassId())) return nullptr;
  return MakeManaged<CKeloStoreDevices>(storage);
}

LONG CKeloStoreDevices::GetCount(bool refresh) {
  if (count_ == -1 || refresh) count_ = kelo::store::CountChildren(storage_);
  return count_;
}

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreDevices::GetDevice(ULONG index) {
  LONG count = GetCount(false);
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  return Wrap(kelo::store::ChildAt(storage_, index));
}

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreDevices::AddDevice(LPCSTR name, bool create) {
  if (name == nullptr || !IsValid()) return nullptr;
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid() && create) {
    child = kelo::store::CreateChildOfClass(storage_, name, SectionClass(Section::Device));
  }
  return Wrap(child);
}

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreDevices::GetFirst() {
  enumerator_ = std::make_unique<CKeloStorageEnumerator>(storage_.GetStorageEnumerator());
  return Wrap(enumerator_->GetFirst());
}

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreDevices::GetNext() {
  if (!enumerator_) return nullptr;
  return Wrap(enumerator_->GetNext());
}

bool CKeloStoreDevices::HasDevices() const {
  CKeloStorageEnumerator children(storage_.GetStorageEnumerator());
  return children.GetFirst().IsValid();
}

// --- Settings --------------------------------------------------------------

LPCSTR CKeloStoreSettings::GetClassId() { return "{2D553C1D-850F-4C58-A3A6-D707D8F16F47}"; }
LPCSTR CKeloStoreSettings::GetStorageName() { return "Settings"; }
bool CKeloStoreSettings::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CManagedObjectPtr<CKeloStoreSettingsDevices> CKeloStoreSettings::GetDevices(bool create, bool notify) {
  return GetChildStore<CKeloStoreSettingsDevices>(create, notify);
}

LPCSTR CKeloStoreSettingsDevices::GetClassId() { return "{F09C2243-2E57-496C-A58D-B1F3832189C7}"; }
LPCSTR CKeloStoreSettingsDevices::GetStorageName() { return "Devices"; }
bool CKeloStoreSettingsDevices::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

ULONG CKeloStoreSettingsDevices::GetValue4() const { return GetPropertyNumber(kPropChargeNumber); }

bool CKeloStoreSettingsDevices::SetValue4(ULONG number) {
  if (!IsValid()) return false;
  return storage_.CreateProperty(kPropChargeNumber).SetValueULong(number, false, true);
}

bool CKeloStoreSettingsDevices::TakeChargeNumber(ULONG& number) {
  if (!IsValid()) return false;
  kelo::MutexLock lock(g_chargeNumberLock);
  ULONG current = GetValue4();
  // Past the last number the count would start again and repeat old ones.
  if (current == 0xFFFFFFFF) return false;
  if (!SetValue4(current + 1) || GetValue4() != current + 1) return false;
  number = current;
  return true;
}

}  // namespace kelo::store
