/*
 * Gives lists of calculated values and of runtimes access to their entries by position or by name,
 * and lets the runtime list be walked in sequence. Class ids and section names come from the
 * record format tables, so the lists and the format share one definition. Both lists cache their
 * child count, and access by position is bounded by that cache. GetFirst must come before GetNext,
 * as the walk's position is held in the list object.
 */
#include "store/kelo_store_calculated_values.h"

#include "record_format/calculated_values.h"
#include "record_format/runtimes.h"
#include "store/list_helpers.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace calculated_values = kelo::record_format::calculated_values;
namespace runtimes = kelo::record_format::runtimes;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

namespace {

// With these bits as its display, a property matches a CollectProperties mask holding any one of
// them, and the title bit keeps it in even when it is empty and empty ones are skipped.
constexpr ULONG kCaptionDisplay = spdTitle | spdDevice | spdRecord | spdPrint;

// A cache of -1 means not counted yet, whereas 0 is a real result and is not counted again.
// Children added or removed later show up only after a call with recount.
LONG CachedChildCount(const CKeloStorage& storage, LONG& cache, bool recount) {
  if (cache == -1 || recount) cache = kelo::store::CountChildren(storage);
  return cache;
}

// Turns a failed lookup into an empty pointer. The child's class is not tested here, nor by the
// constructors used with it.
template <class T>
CManagedObjectPtr<T> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<T>(child);
}

}  // namespace

// --- Calculated values -----------------------------------------------------

LPCSTR CKeloStoreCalculatedValue::GetClassId() { return SectionClass(calculated_values::kEntry); }
bool CKeloStoreCalculatedValue::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

LPCSTR CKeloStoreCalculatedValues::GetClassId() { return SectionClass(calculated_values::kSection); }
LPCSTR CKeloStoreCalculatedValues::GetStorageName() { return SectionName(calculated_values::kSection); }
bool CKeloStoreCalculatedValues::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

LONG CKeloStoreCalculatedValues::GetCount(bool recount) { return CachedChildCount(storage_, count_, recount); }

CManagedObjectPtr<CKeloStoreCalculatedValue> CKeloStoreCalculatedValues::GetValue(ULONG index) {
  LONG count = GetCount(false);
  // The sign test must come before the cast: a count of -1 would become 4294967295 as a ULONG and
  // let nearly any index through. With a count of 3, indexes 0 to 2 pass.
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  return Wrap<CKeloStoreCalculatedValue>(kelo::store::ChildAt(storage_, index));
}

CManagedObjectPtr<CKeloStoreCalculatedValue> CKeloStoreCalculatedValues::GetValueByName(LPCSTR name) {
  if (name == nullptr) return nullptr;
  return Wrap<CKeloStoreCalculatedValue>(storage_.GetStorage(name, sofNone));
}

// OpenChildStore calls this once, directly after creating the section; a section made through
// GetChildStore does not get the caption.
bool CKeloStoreCalculatedValues::SetDefaults() {
  return kelo::store::SetCaption(storage_, calculated_values::kCaption.id, GetClassId(), kCaptionDisplay);
}

// --- Runtimes --------------------------------------------------------------

LPCSTR CKeloStoreRuntime::GetClassId() { return SectionClass(runtimes::kEntry); }
bool CKeloStoreRuntime::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

// Defined here because destroying the unique_ptr needs the complete enumerator type.
CKeloStoreRuntimes::~CKeloStoreRuntimes() = default;

LPCSTR CKeloStoreRuntimes::GetClassId() { return SectionClass(runtimes::kSection); }
LPCSTR CKeloStoreRuntimes::GetStorageName() { return SectionName(runtimes::kSection); }
bool CKeloStoreRuntimes::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

LONG CKeloStoreRuntimes::GetCount(bool recount) { return CachedChildCount(storage_, count_, recount); }

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetRuntime(ULONG index) {
  LONG count = GetCount(false);
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  return Wrap<CKeloStoreRuntime>(kelo::store::ChildAt(storage_, index));
}

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetRuntimeByName(LPCSTR name, bool create) {
  if (name == nullptr || !IsValid()) return nullptr;
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid() && create) {
    // The cached count is not touched. If it was 3, GetRuntime(3) stays empty after a fourth
    // runtime is made, until GetCount(true) has run.
    child = kelo::store::CreateChildOfClass(storage_, name, CKeloStoreRuntime::GetClassId());
  }
  return Wrap<CKeloStoreRuntime>(child);
}

// Each call builds a new enumerator and so restarts the walk. Two interleaved walks over one list
// object would disturb each other; use separate objects for them.
CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetFirst() {
  enumerator_ = std::make_unique<CKeloStorageEnumerator>(storage_.GetStorageEnumerator());
  return Wrap<CKeloStoreRuntime>(enumerator_->GetFirst());
}

CManagedObjectPtr<CKeloStoreRuntime> CKeloStoreRuntimes::GetNext() {
  // Without an earlier GetFirst there is no enumerator, and the walk simply ends.
  if (!enumerator_) return nullptr;
  return Wrap<CKeloStoreRuntime>(enumerator_->GetNext());
}

}  // namespace kelo::store
