#include "store/kelo_store_calculated_values.h"

#include "store/list_helpers.h"
#include "store/section_table.h"

using kelo::store::Section;
using kelo::store::SectionClass;
using kelo::store::SectionName;

namespace {

constexpr ULONG kPropCaption = 3;
constexpr ULONG kCaptionDisplay = spdTitle | spdDevice | spdRecord | spdPrint;

LONG CachedChildCount(const CKeloStorage& storage, LONG& cache, bool recount) {
  if (cache == -1 || recount) cache = kelo::store::CountChildren(storage);
  return cache;
}

template <class T>
CManagedObjectPtr<T> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return new T(child);
}

}  // namespace

// --- Calculated values -----------------------------------------------------

LPCSTR CKeloStoreCalculatedValue::GetClassId() { return SectionClass(Section::CalculatedValue); }
bool CKeloStoreCalculatedValue::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

LPCSTR CKeloStoreCalculatedValues::GetClassId() { return SectionClass(Section::CalculatedValues); }
LPCSTR CKeloStoreCalculatedValues::GetStorageName() { return SectionName(Section::CalculatedValues); }
bool CKeloStoreCalculatedValues::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

LONG CKeloStoreCalculatedValues::GetCount(bool recount) { return CachedChildCount(m_storage, m_count, recount); }

CManagedObjectPtr<CKeloStoreCalculatedValue> CKeloStoreCalculatedValues::GetValue(ULONG index) {
  LONG count = GetCount(false);
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  return Wrap<CKeloStoreCalculatedValue>(kelo::store::ChildAt(m_storage, index));
}

CManagedObjectPtr<CKeloStoreCalculatedValue> CKeloStoreCalculatedValues::GetValueByName(LPCSTR name) {
  if (name == nullptr) return nullptr;
  return Wrap<CKeloStoreCalculatedValue>(m_storage.GetStorage(name, sofNone));
}

bool CKeloStoreCalculatedValues::SetDefaults() {
  return kelo::store::SetCaption(m_storage, kPropCaption, GetClassId(), kCaptionDisplay);
}

// --- Runtimes --------------------------------------------------------------

LPCSTR CKeloStoreRuntime::GetClassId() { return SectionClass(Section::Runtime); }
bool CKeloStoreRuntime::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CKeloStoreRuntimes::~CKeloStoreRuntimes() = default;

LPCSTR CKeloStoreRuntimes::GetClassId() { return SectionClass(Section::Runtimes); }
LPCSTR CKeloStoreRuntimes::GetStorageName() { return SectionName(Section::Runtimes); }
bool CKeloStoreRuntimes::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

LONG CKeloStoreRuntimes::GetCount(bool recount) { return CachedChildCount(m_storage, m_count, recount); }

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetRuntime(ULONG index) {
  LONG count = GetCount(false);
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  return Wrap<CKeloStoreRuntime>(kelo::store::ChildAt(m_storage, index));
}

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetRuntimeByName(LPCSTR name, bool create) {
  if (name == nullptr || !IsValid()) return nullptr;
  CKeloStorage child = m_storage.GetStorage(name, sofNone);
  if (!child.IsValid() && create) {
    child = kelo::store::CreateChildOfClass(m_storage, name, CKeloStoreRuntime::GetClassId());
  }
  return Wrap<CKeloStoreRuntime>(child);
}

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetFirst() {
  m_enumerator = std::make_unique<CKeloStorageEnumerator>(m_storage.GetStorageEnumerator());
  return Wrap<CKeloStoreRuntime>(m_enumerator->GetFirst());
}

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetNext() {
  if (!m_enumerator) return nullptr;
  return Wrap<CKeloStoreRuntime>(m_enumerator->GetNext());
}
